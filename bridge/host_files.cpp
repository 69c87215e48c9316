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

int flush_stream(std::FILE *stream, before_close closing) {
    if (std::fflush(stream) != 0) return errno != 0 ? errno : EIO;
    if (std::ferror(stream)) return EIO;
    // A redirected drive tells of a lost write only when its buffers are
    // flushed; closing a handle reports nothing.
    if (closing == before_close::yes && _commit(_fileno(stream)) != 0 && errno != EBADF && errno != EINVAL) return errno;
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

int flush_stream(std::FILE *stream, before_close closing) {
    if (std::fflush(stream) != 0) return errno != 0 ? errno : EIO;
    // A buffered write that failed earlier left only this mark.
    if (std::ferror(stream)) return EIO;
    // A network file system tells of a write it could not make only when
    // the file is closed, and the library's close looks at nothing. Every
    // close of a descriptor asks that of it, so closing a second one asks
    // now. It does not wait for the disk: a full local disk has refused
    // the write already, and a sync would make every run wait on the disk
    // for nothing the report could show.
    if (closing == before_close::yes) {
        const int second = dup(fileno(stream));
        if (second >= 0 && close(second) != 0 && errno != EINTR) return errno;
    }
    return 0;
}

#endif

}  // namespace wdornik
