// File names as the text program gives them to OPEN and INQUIRE, and the
// program's own rewriting of them before the file system sees them.
#ifndef WDORNIK_BRIDGE_FILE_NAMES_H
#define WDORNIK_BRIDGE_FILE_NAMES_H

#include "bridge/field.h"

#include <cstddef>
#include <string>
#include <string_view>

extern "C" {

// Rewrites name (a C string of at most MAX_FILE_NAME characters, in a buffer
// of at least MAX_FILE_NAME + 1 bytes) in place: an "*NN" prefix becomes the
// value of the environment variable *NN, a "?a".."?d" prefix its folder
// prefix. Returns 0, or ENAMETOOLONG when the result would not fit, in which
// case the name is left as it was.
int translate_file_name(char *name);

}

namespace wdornik {

// The longest name the library may be given: it copies names into a buffer
// of 256 bytes without a bound.
inline constexpr std::size_t MAX_FILE_NAME = 255;

// A name field as a file name: cut at the first NUL, trailing blanks removed.
std::string_view file_name_text(text_source field);

// The rewriting of translate_file_name, on a name of any length.
std::string translated_file_name(std::string_view name);

}  // namespace wdornik

#endif
