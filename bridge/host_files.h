// What the bridge asks of the host's file system directly, on host names:
// the few questions and steps that libf2c's OPEN and INQUIRE cannot answer
// or take safely by themselves.
#ifndef WDORNIK_BRIDGE_HOST_FILES_H
#define WDORNIK_BRIDGE_HOST_FILES_H

#include <cstdio>
#include <string>

namespace wdornik {

// Which file a name stood for when it was made.
struct host_file_identity {
    unsigned long long device = 0;
    unsigned long long inode = 0;
};

// Makes a new, empty regular file under the name, in the folder the name
// gives and nowhere else: it fails (EEXIST) when anything at all stands
// under the name, a symbolic link included, which is never followed.
// Returns 0 or the system's error number.
int create_new_file(const std::string &host_name, host_file_identity &made);

// Whether an open stream is the file that create_new_file made.
bool is_made_file(std::FILE *stream, const host_file_identity &made);

// Whether the name leads (through links) to a regular file.
bool is_regular_file(const std::string &host_name);

// Removes what stands under the name itself when it is neither a regular
// file nor a folder: a symbolic link (never what it points to), a pipe, a
// socket, a device.
void remove_special_file(const std::string &host_name);

// Writes out what the stream holds and, before a close, asks the system for
// any error that it would report only at the close. Returns 0, or the error
// number of a write that did not reach the file, earlier ones included.
enum class before_close { no, yes };
int flush_stream(std::FILE *stream, before_close closing);

}  // namespace wdornik

#endif
