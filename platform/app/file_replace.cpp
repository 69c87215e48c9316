#include "platform/app/file_replace.h"

// The POSIX side; file_replace_win32.cpp is the Windows side.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// A temporary file is named after its target: "<name>.tmp-<pid>-<serial>".
constexpr std::string_view kTemporaryInfix = ".tmp-";

bool IsTemporaryOf(const std::string& name, const std::string& target)
{
    std::string_view rest = name;
    if (!rest.starts_with(target) || !rest.substr(target.size()).starts_with(kTemporaryInfix))
        return false;
    rest.remove_prefix(target.size() + kTemporaryInfix.size());
    std::size_t dash = rest.find('-');
    auto digits = [](std::string_view text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
    };
    return dash != std::string_view::npos && digits(rest.substr(0, dash)) &&
           digits(rest.substr(dash + 1));
}

// A process killed while it wrote leaves its temporary file behind, and
// nothing else ever removes it. One that has not been touched for this long
// belongs to no write still in progress.
constexpr std::chrono::minutes kStaleAge{10};

void RemoveStaleTemporaries(const std::filesystem::path& target)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string targetName = target.filename().string();
    const fs::file_time_type staleBefore = fs::file_time_type::clock::now() - kStaleAge;
    for (fs::directory_iterator it(target.parent_path().empty() ? "." : target.parent_path(), ec),
         end;
         !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (IsTemporaryOf(it->path().filename().string(), targetName) &&
            it->symlink_status(entryError).type() == fs::file_type::regular &&
            fs::last_write_time(it->path(), entryError) < staleBefore && !entryError)
            ::unlink(it->path().c_str());
    }
}

// Opens a fresh temporary file in the target's folder, so that the final
// rename stays within one file system and is atomic.
int OpenTemporary(const std::filesystem::path& file, std::string& tempName)
{
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        tempName = file.string() + std::string(kTemporaryInfix) + std::to_string(::getpid()) + "-" +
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

    RemoveStaleTemporaries(target);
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
