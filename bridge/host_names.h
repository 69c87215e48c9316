// DOS names on the host's file system. The text program and its users speak
// in names like C:\CAM\CONFIG.TBL; on a POSIX host a drive letter stands for
// a folder (HALVARD_DRIVES, by default C: for /), both slashes separate
// components, and a component that has no exact match is found without
// regard to ASCII case. On Windows names are the host's own.
#ifndef WDORNIK_BRIDGE_HOST_NAMES_H
#define WDORNIK_BRIDGE_HOST_NAMES_H

#include <optional>
#include <string>
#include <string_view>

namespace wdornik {

// The host name for a DOS name; nothing when the name is on a drive letter
// that the map leaves out (such a file does not exist and cannot be made).
// A final component that does not exist keeps its spelling, so a file is
// created as named. Relative names stay relative to the current directory.
// A name that begins with "\" is on the current drive; one that begins with
// "/" is a host path from the host's root, its components matched alike.
std::optional<std::string> host_file_name(std::string_view dos_name);

// The current directory in DOS form (C:\WORK), or the host path when no
// drive holds it; nothing when it cannot be read.
std::optional<std::string> dos_current_directory();

}  // namespace wdornik

#endif
