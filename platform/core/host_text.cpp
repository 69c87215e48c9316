/*
 * Checks UTF-8 with one strict decoder and builds the POSIX text rules on top of it. Every POSIX
 * function first asks IsUtf8 about the whole text. When that fails, it treats each byte as one
 * character whose code is the byte, so a text is never read as partly UTF-8 and partly Latin-1. On
 * Windows only IsUtf8 is compiled here; the other functions come from host_text_win32.cpp.
 */
#include "platform/core/host_text.h"

namespace platform {
namespace {

// A byte of the form 10xxxxxx, which can never start a character.
bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes the character at text[at]; its length, or 0 when the bytes there
// are no valid UTF-8 character.
std::size_t DecodeOne(std::string_view text, std::size_t at, char32_t& code)
{
    // Indexes relative to at; the callers keep at below text.size(), and the length check below
    // runs before any byte after the lead is read.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    // C0 and C1 could only start overlong two-byte forms, and F5 and above would go past U+10FFFF,
    // so none of them is a valid lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    // A character cut off by the end of the text is invalid, for example a lone E2 as the last
    // byte.
    if (at + length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i)))
            return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms show up as a code below the minimum for their length: E0 80 80 decodes to 0,
    // which is under 0x800, so it is rejected.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

}  // namespace

bool IsUtf8(std::string_view text)
{
    char32_t code;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = DecodeOne(text, at, code);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

// The POSIX hosts' rule; Windows has its own in host_text_win32.cpp.
#ifndef _WIN32

std::u32string HostCharacters(std::string_view text)
{
    std::u32string characters;
    // One bad sequence anywhere makes every byte its own character: 'c' 'a' 'f' E9 gives four
    // characters, the last being U+00E9.
    if (!IsUtf8(text)) {
        for (unsigned char byte : text)
            characters += static_cast<char32_t>(byte);
        return characters;
    }
    char32_t code;
    for (std::size_t at = 0; at < text.size();) {
        // DecodeOne cannot return 0 here, because the whole text has just passed IsUtf8.
        at += DecodeOne(text, at, code);
        characters += code;
    }
    return characters;
}

std::string EncodeHostCharacter(char32_t code)
{
    std::string bytes;
    // Each branch takes the shortest form for the code: U+00E9 is below 0x800, so it becomes C3
    // A9.
    if (code < 0x80) {
        bytes += static_cast<char>(code);
    } else if (code < 0x800) {
        bytes += static_cast<char>(0xC0 | (code >> 6));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        // Surrogates have no UTF-8 form, so they give empty, as do codes above U+10FFFF, which
        // match no branch.
        if (code >= 0xD800 && code <= 0xDFFF)
            return {};
        bytes += static_cast<char>(0xE0 | (code >> 12));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code <= 0x10FFFF) {
        bytes += static_cast<char>(0xF0 | (code >> 18));
        bytes += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (code & 0x3F));
    }
    return bytes;
}

bool IsPrintableHostCharacter(char32_t code)
{
    return (code >= 0x20 && code <= 0x7E) || (code >= 0xA0 && code <= 0x10FFFF);
}

std::string HostTextAsUtf8(std::string_view text)
{
    if (IsUtf8(text))
        return std::string(text);
    std::string utf8;
    // A Latin-1 byte is the code point with the same value, so 0xE9 becomes C3 A9.
    for (unsigned char byte : text)
        utf8 += EncodeHostCharacter(byte);
    return utf8;
}

std::size_t WholeCharacters(std::string_view text, std::size_t room)
{
    if (room >= text.size())
        return text.size();
    // Text that is not UTF-8 is one character per byte, so any cut falls on a boundary.
    if (!IsUtf8(text))
        return room;
    // text[room] is the first byte left out; while it is a continuation byte the cut would split a
    // character. For 'a' C3 A9 with room 2, text[2] is A9, so room becomes 1.
    while (room > 0 && IsContinuation(static_cast<unsigned char>(text[room])))
        --room;
    return room;
}

std::size_t LastCharacterStart(std::string_view text)
{
    if (text.empty())
        return 0;
    if (!IsUtf8(text))
        return text.size() - 1;
    std::size_t at = text.size() - 1;
    // Backs up over continuation bytes from the last byte, stopping at 0 at worst.
    while (at > 0 && IsContinuation(static_cast<unsigned char>(text[at])))
        --at;
    return at;
}

#endif  // !_WIN32

}  // namespace platform
