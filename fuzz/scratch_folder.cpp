/*
 * Makes the scratch folder once, on the first call, as a function-local static that is removed
 * when the process exits, and supplies broken, which reports a failed property and aborts.
 */
#include "fuzz/scratch_folder.h"

#include <stdlib.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace wdornik_fuzz {

namespace {

struct folder {
    folder() {
        namespace fs = std::filesystem;
        // /dev/shm is used when it exists, otherwise the system temporary folder.
        const fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "wdornik-fuzz-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        // canonical resolves any links in the base, so the path handed out is absolute.
        path = fs::canonical(pattern);
    }
    ~folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& scratch_folder() {
    static const folder made;
    return made.path;
}

}  // namespace wdornik_fuzz

#include "fuzz/input_lines.h"

#include <cstdio>

namespace wdornik_fuzz {

void broken(const char* what) {
    std::fprintf(stderr, "property broken: %s\n", what);
    std::abort();
}

}  // namespace wdornik_fuzz
