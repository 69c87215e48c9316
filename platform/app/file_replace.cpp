#include "platform/app/file_replace.h"

// The POSIX side; file_replace_win32.cpp is the Windows side.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <system_error>

namespace platform {

FileReplaceCalls& LiveFileReplaceCalls()
{
    static FileReplaceCalls calls{
        [](const char* path, int flags, mode_t mode) { return ::open(path, flags, mode); },
        [](int fd, const void* data, std::size_t size) { return ::write(fd, data, size); },
        [](int fd) { return ::fsync(fd); },
        [](const char* from, const char* to) { return ::rename(from, to); },
    };
    return calls;
}

namespace {

bool WriteAll(int fd, std::string_view content)
{
    const FileReplaceCalls& calls = LiveFileReplaceCalls();
    while (!content.empty()) {
        ssize_t written = calls.write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        // A write that takes nothing would be retried forever.
        if (written == 0)
            return false;
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Opens a fresh temporary file in the target's folder, so that the final
// rename stays within one file system and is atomic.
int OpenTemporary(const std::filesystem::path& file, std::string& tempName)
{
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = file.string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                   std::to_string(serial++);
        int fd = LiveFileReplaceCalls().open(tempName.c_str(),
                                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// The rename is durable only once the folder itself is on the disk; a
// failure here no longer endangers either version of the file.
void SyncFolder(const std::filesystem::path& folder)
{
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace

bool ReplaceFileContents(const std::filesystem::path& file, std::string_view content)
{
    std::filesystem::path target = file;
    std::error_code ec;
    // Replace what a symbolic link points at, not the link itself.
    if (std::filesystem::is_symlink(target, ec)) {
        std::filesystem::path resolved = std::filesystem::weakly_canonical(target, ec);
        if (ec)
            return false;
        target = resolved;
    }
    std::filesystem::path folder = target.parent_path();
    if (folder.empty())
        folder = ".";
    std::filesystem::create_directories(folder, ec);
    if (ec)
        return false;

    std::string tempName;
    int fd = OpenTemporary(target, tempName);
    if (fd < 0)
        return false;

    // Keep the old file's permissions; a new file gets the umask's.
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0)
        ::fchmod(fd, old.st_mode & 07777);

    const FileReplaceCalls& calls = LiveFileReplaceCalls();
    bool written = WriteAll(fd, content) && calls.fsync(fd) == 0;
    written = ::close(fd) == 0 && written;
    if (!written || calls.rename(tempName.c_str(), target.c_str()) != 0) {
        ::unlink(tempName.c_str());
        return false;
    }
    SyncFolder(folder);
    return true;
}

}  // namespace platform

#endif
