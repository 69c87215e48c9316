// Whole-file replacement that never leaves half a file behind.
#pragma once

#ifndef _WIN32
#include <sys/types.h>
#endif

#include <cstddef>
#include <filesystem>
#include <string_view>

namespace platform {

// Writes content to a temporary file beside `file`, flushes it to the disk
// and renames it over `file`; creates a missing folder. On failure the old
// file is untouched, no temporary file remains, and the result is false.
// Keeps the old file's permissions, and replaces what a symbolic link
// points at rather than the link. Temporary files of this target that a
// killed process left behind (untouched for ten minutes) are removed.
bool ReplaceFileContents(const std::filesystem::path& file, std::string_view content);

// The system calls that a replacement can fail in. Tests swap entries to
// simulate a full disk or a folder that refuses the rename; the live table
// starts out with the real calls.
#ifdef _WIN32
// The system's own calls, with the system's handle type spelled out so that
// only the implementation includes the system's header.
struct FileReplaceCalls {
    void* (*create)(const wchar_t* path);  // a new file; null on failure
    bool (*write)(void* file, const void* data, unsigned long size, unsigned long* written);
    bool (*flush)(void* file);
    bool (*move)(const wchar_t* from, const wchar_t* to);  // replaces, writes through
};
#else
struct FileReplaceCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
#endif
FileReplaceCalls& LiveFileReplaceCalls();

}  // namespace platform
