// Whole-file replacement on Windows: a temporary file beside the target,
// flushed to the disk, then moved over the target in one step that waits
// until the move itself is on the disk.
#ifdef _WIN32

#include "platform/app/file_replace.h"

// The base API (files), not the window system: that is the backend's.
#include <windef.h>
#include <winbase.h>

#include <string>
#include <system_error>

namespace platform {

FileReplaceCalls& LiveFileReplaceCalls()
{
    static FileReplaceCalls calls{
        [](const wchar_t* path) -> void* {
            HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
            return file == INVALID_HANDLE_VALUE ? nullptr : file;
        },
        [](void* file, const void* data, unsigned long size, unsigned long* written) {
            DWORD done = 0;
            const bool ok = WriteFile(file, data, size, &done, nullptr) != 0;
            *written = done;
            return ok;
        },
        [](void* file) { return FlushFileBuffers(file) != 0; },
        [](const wchar_t* from, const wchar_t* to) {
            return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
        },
    };
    return calls;
}

namespace {

bool WriteAll(void* file, std::string_view content)
{
    const FileReplaceCalls& calls = LiveFileReplaceCalls();
    while (!content.empty()) {
        const unsigned long chunk =
            static_cast<unsigned long>(std::min<std::size_t>(content.size(), 1u << 30));
        unsigned long written = 0;
        // A write that takes nothing would be retried forever.
        if (!calls.write(file, content.data(), chunk, &written) || written == 0)
            return false;
        content.remove_prefix(written);
    }
    return true;
}

// A fresh temporary file in the target's folder, so that the move stays on
// one volume and replaces the file in one step.
void* CreateTemporary(const std::filesystem::path& file, std::wstring& tempName)
{
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = file.wstring() + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                   std::to_wstring(serial++);
        if (void* handle = LiveFileReplaceCalls().create(tempName.c_str()))
            return handle;
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS)
            return nullptr;
    }
    return nullptr;
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view content)
{
    std::filesystem::path folder = file.parent_path();
    if (folder.empty())
        folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;

    std::wstring tempName;
    void* handle = CreateTemporary(file, tempName);
    if (!handle)
        return false;
    const FileReplaceCalls& calls = LiveFileReplaceCalls();
    bool written = WriteAll(handle, content) && calls.flush(handle);
    written = CloseHandle(handle) != 0 && written;
    if (!written || !calls.move(tempName.c_str(), file.wstring().c_str())) {
        DeleteFileW(tempName.c_str());
        return false;
    }
    return true;
}

}  // namespace platform

#endif
