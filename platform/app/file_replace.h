// Whole-file replacement that never leaves half a file behind.
#pragma once

#include <sys/types.h>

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
struct FileReplaceCalls {
    int (*open)(const char* path, int flags, mode_t mode);
    ssize_t (*write)(int fd, const void* data, std::size_t size);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
};
FileReplaceCalls& LiveFileReplaceCalls();

}  // namespace platform
