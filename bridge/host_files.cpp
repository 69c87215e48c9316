#include "bridge/host_files.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace wdornik {

#ifdef _WIN32

int create_new_file(const std::string &host_name, host_file_identity &) {
    // CREATE_NEW underneath: fails on any name that is there, a link too.
    const int fd = _open(host_name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL, _S_IREAD | _S_IWRITE);
    if (fd < 0) return errno;
    _close(fd);
    return 0;
}

bool is_made_file(std::FILE *, const host_file_identity &) { return true; }

bool is_regular_file(const std::string &host_name) {
    struct _stat64 info;
    return _stat64(host_name.c_str(), &info) == 0 && (info.st_mode & _S_IFMT) == _S_IFREG;
}

void remove_special_file(const std::string &host_name) {
    const DWORD attributes = GetFileAttributesA(host_name.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
        RemoveDirectoryA(host_name.c_str());
    } else {
        DeleteFileA(host_name.c_str());
    }
}

int flush_stream(std::FILE *stream, keep_on_disk keep) {
    if (std::fflush(stream) != 0) return errno != 0 ? errno : EIO;
    if (std::ferror(stream)) return EIO;
    if (keep == keep_on_disk::yes && _commit(_fileno(stream)) != 0 && errno != EBADF && errno != EINVAL) return errno;
    return 0;
}

#else

int create_new_file(const std::string &host_name, host_file_identity &made) {
    const int fd = open(host_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        0666);
    if (fd < 0) return errno;
    struct stat info;
    const int error = fstat(fd, &info) == 0 ? 0 : errno;
    close(fd);
    if (error != 0) return error;
    made = {static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino)};
    return 0;
}

bool is_made_file(std::FILE *stream, const host_file_identity &made) {
    struct stat info;
    return stream != nullptr && fstat(fileno(stream), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<unsigned long long>(info.st_dev) == made.device &&
           static_cast<unsigned long long>(info.st_ino) == made.inode;
}

bool is_regular_file(const std::string &host_name) {
    struct stat info;
    return stat(host_name.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

void remove_special_file(const std::string &host_name) {
    struct stat info;
    if (lstat(host_name.c_str(), &info) != 0) return;
    if (S_ISREG(info.st_mode) || S_ISDIR(info.st_mode)) return;
    unlink(host_name.c_str());
}

int flush_stream(std::FILE *stream, keep_on_disk keep) {
    if (std::fflush(stream) != 0) return errno != 0 ? errno : EIO;
    // A buffered write that failed earlier left only this mark.
    if (std::ferror(stream)) return EIO;
    // Some file systems tell of a lost write only here. Streams that are
    // not files (a terminal, a pipe) have nothing to keep.
    if (keep == keep_on_disk::yes && fsync(fileno(stream)) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        return errno;
    return 0;
}

#endif

}  // namespace wdornik
