// CreateX11Backend for the program: the backend comes from its module,
// loaded only now that a window is wanted.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/backends/x11/x11_module.h"

namespace platform {
namespace {

// The folder of the running program, with a slash at its end; empty when
// it cannot be told.
std::string ProgramFolder()
{
    std::string path(4096, '\0');
    ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return path.substr(0, path.rfind('/') + 1);
}

}  // namespace

std::unique_ptr<Backend> CreateX11Backend(std::string& error)
{
    // Without a display nothing is loaded at all.
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) {
        error = "DISPLAY is not set";
        return nullptr;
    }
    const std::string folder = ProgramFolder();
    void* module = nullptr;
    for (const char* place : {"", WDORNIK_X11_MODULE_DIR "/"}) {
        module = ::dlopen((folder + place + kX11ModuleName).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module)
            break;
    }
    if (!module) {
        error = std::string("the window's module ") + kX11ModuleName + " is not installed";
        return nullptr;
    }
    auto* create =
        reinterpret_cast<decltype(&wdornik_create_x11_backend)>(::dlsym(module, kX11ModuleEntry));
    if (!create) {
        error = std::string("the window's module ") + kX11ModuleName + " is damaged";
        return nullptr;
    }
    char why[512] = "";
    std::unique_ptr<Backend> backend(create(why, sizeof why));
    if (!backend)
        error = why;
    return backend;
}

}  // namespace platform
