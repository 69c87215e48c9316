// Text as the host writes it. On the POSIX hosts we run on that is UTF-8; a
// run of bytes that is not valid UTF-8 is read byte by byte as Latin-1, so
// that no byte is ever lost or shown as garbage of another encoding. On
// Windows it is the system's ANSI code page, one character per byte, as the
// system's own narrow calls and consoles read it. Drawing, measuring and
// editing all read text this one way.
//
// A character's code is the host's: a Unicode code point on POSIX hosts,
// the byte itself on Windows. Typed characters come from the backend in it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Whether text is valid UTF-8 (no overlong forms, surrogates or code points
// beyond U+10FFFF).
bool IsUtf8(std::string_view text);

// The characters of text: its code points when it is valid UTF-8, else one
// character per byte (on Windows always its bytes).
std::u32string HostCharacters(std::string_view text);

// text in UTF-8, as fonts and the window system take it: itself when it is
// valid UTF-8, else its Latin-1 bytes converted (on Windows its ANSI bytes
// converted).
std::string HostTextAsUtf8(std::string_view text);

// How the host stores one character (UTF-8; on Windows the byte); empty for
// a value that is no character.
std::string EncodeHostCharacter(char32_t code);

// Whether the character shows as text, that is, is no control code: on
// POSIX hosts neither C0, DEL nor C1; on Windows a byte that the ANSI code
// page holds as such a character (in 1252, 0x80 is the euro sign).
bool IsPrintableHostCharacter(char32_t code);

// The longest start of text, at most `room` bytes, that ends at a character
// boundary: a cut of valid UTF-8 backs up to the start of the character it
// would split; other text (on Windows all text) is cut at `room`.
std::size_t WholeCharacters(std::string_view text, std::size_t room);

// Where the last character of text starts (0 for empty text).
std::size_t LastCharacterStart(std::string_view text);

}  // namespace platform
