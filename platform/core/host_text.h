// Text as the host writes it. On the POSIX hosts we run on that is UTF-8; a
// run of bytes that is not valid UTF-8 is read byte by byte as Latin-1, so
// that no byte is ever lost or shown as garbage of another encoding. Drawing,
// measuring and editing all read text this one way.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Whether text is valid UTF-8 (no overlong forms, surrogates or code points
// beyond U+10FFFF).
bool IsUtf8(std::string_view text);

// The characters of text: its code points when it is valid UTF-8, else one
// character per byte.
std::u32string HostCharacters(std::string_view text);

// text in UTF-8, as fonts and the window system take it: itself when it is
// valid UTF-8, else its Latin-1 bytes converted.
std::string HostTextAsUtf8(std::string_view text);

// How the host stores one character (UTF-8); empty for a value that is no
// character.
std::string EncodeHostCharacter(char32_t code);

// The longest start of text, at most `room` bytes, that ends at a character
// boundary: a cut of valid UTF-8 backs up to the start of the character it
// would split; other text is cut at `room`.
std::size_t WholeCharacters(std::string_view text, std::size_t room);

// Where the last character of text starts (0 for empty text).
std::size_t LastCharacterStart(std::string_view text);

}  // namespace platform
