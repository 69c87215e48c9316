// Text on Windows: the bytes of the ANSI code page, one character per byte,
// as the system's narrow calls, its GDI text and its consoles read them.
#ifdef _WIN32

#include "platform/core/host_text.h"

// The base API only (code pages), not the window system: that is the
// backend's.
#include <windef.h>
#include <winbase.h>
#include <winnls.h>

namespace platform {

std::u32string HostCharacters(std::string_view text)
{
    std::u32string characters;
    for (unsigned char byte : text)
        characters += static_cast<char32_t>(byte);
    return characters;
}

std::string EncodeHostCharacter(char32_t code)
{
    if (code > 0xFF)
        return {};
    return std::string(1, static_cast<char>(code));
}

bool IsPrintableHostCharacter(char32_t code)
{
    if (code < 0x80)
        return code >= 0x20 && code <= 0x7E;
    if (code > 0xFF)
        return false;
    // What the byte is in the code page: a byte it leaves undefined, or the
    // lead byte of a double-byte code page, is no character of its own.
    const char byte = static_cast<char>(code);
    wchar_t wide = 0;
    if (MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, &byte, 1, &wide, 1) != 1)
        return false;
    return wide >= 0xA0 && (wide < 0xD800 || wide > 0xDFFF);
}

std::string HostTextAsUtf8(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int wideLength = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(wideLength), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), wideLength);
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), wideLength, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::size_t WholeCharacters(std::string_view text, std::size_t room)
{
    return room < text.size() ? room : text.size();
}

std::size_t LastCharacterStart(std::string_view text)
{
    return text.empty() ? 0 : text.size() - 1;
}

}  // namespace platform

#endif  // _WIN32
