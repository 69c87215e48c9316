#include "platform/app/profile_file.h"

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <vector>

#include "platform/app/file_replace.h"

namespace platform {
namespace {

struct Line {
    std::string_view text;  // without its line end
    std::string_view end;   // "\n", "\r\n", "\r" or empty for an unterminated last line
};

// Editors on Windows may start the file with a UTF-8 byte-order mark; it
// belongs to no line, or the first section header would go unrecognised.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view ByteOrderMark(std::string_view content)
{
    return content.substr(0, content.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0);
}

// Windows ends a line at a CR, an LF or the pair, whichever a file uses, and
// a file may mix them; a CR read as part of a line would hide every entry
// after it.
std::vector<Line> SplitLines(std::string_view content)
{
    content.remove_prefix(ByteOrderMark(content).size());
    std::vector<Line> lines;
    while (!content.empty()) {
        std::size_t length = content.find_first_of("\r\n");
        std::size_t endLength = 0;
        if (length == std::string_view::npos)
            length = content.size();
        else
            endLength = content.substr(length, 2) == "\r\n" ? 2 : 1;
        lines.push_back({content.substr(0, length), content.substr(length, endLength)});
        content.remove_prefix(length + endLength);
    }
    return lines;
}

// What the file ends its lines with (its first line end), so that lines
// written into it read back as lines; a new file gets LF.
std::string_view FileLineEnd(const std::vector<Line>& lines)
{
    for (const Line& line : lines)
        if (!line.end.empty())
            return line.end;
    return "\n";
}

std::string_view Trim(std::string_view text)
{
    constexpr std::string_view blanks = " \t\r\v\f";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// "[name]" with blanks allowed around the brackets and the name.
std::optional<std::string_view> SectionName(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    std::size_t close = line.find(']');
    if (close == std::string_view::npos)
        return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

struct Entry {
    std::string_view name;
    std::string_view value;
};

// "name=value"; comment lines (';') and lines without '=' are no entries.
// The value keeps any quotes; Unquoted takes them off.
std::optional<Entry> ParseEntry(std::string_view line)
{
    line = Trim(line);
    if (line.empty() || line.front() == ';' || line.front() == '[')
        return std::nullopt;
    std::size_t equals = line.find('=');
    if (equals == 0 || equals == std::string_view::npos)
        return std::nullopt;
    return Entry{Trim(line.substr(0, equals)), Trim(line.substr(equals + 1))};
}

bool Quoted(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

// A value in a pair of double or single quotes reads without them.
std::string_view Unquoted(std::string_view value)
{
    return Quoted(value) ? value.substr(1, value.size() - 2) : value;
}

// The text to store for a value: quoted when it would otherwise read back
// different (blanks at either end, or quotes of its own around it).
std::string StoredValue(std::string_view value)
{
    if (Trim(value) == value && !Quoted(value))
        return std::string(value);
    return "\"" + std::string(value) + "\"";
}

// Where an entry is, or where it belongs, among the lines of a file.
struct Place {
    std::optional<std::size_t> section;  // header line of the first matching section
    std::optional<std::size_t> entry;    // the entry's line
    std::size_t insertAfter = 0;         // last entry line of that section, or its header
};

// Only the first section of a name counts, for reading and for writing
// alike: a later one of the same name is left alone.
Place FindEntry(const std::vector<Line>& lines, std::string_view section, std::string_view entry)
{
    Place place;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (std::optional<std::string_view> name = SectionName(lines[i].text)) {
            if (place.section)
                break;
            if (SameName(*name, section))
                place.section = place.insertAfter = i;
            continue;
        }
        if (!place.section)
            continue;
        std::optional<Entry> parsed = ParseEntry(lines[i].text);
        if (!parsed)
            continue;
        if (SameName(parsed->name, entry)) {
            place.entry = i;
            return place;
        }
        place.insertAfter = i;
    }
    return place;
}

enum class FileState { Read, Missing, Unreadable };

FileState ReadWholeFile(const std::filesystem::path& file, std::string& content)
{
    content.clear();
    std::error_code ec;
    std::filesystem::file_status status = std::filesystem::status(file, ec);
    if (status.type() == std::filesystem::file_type::not_found)
        return FileState::Missing;
    if (ec || status.type() != std::filesystem::file_type::regular)
        return FileState::Unreadable;
    // Opened by path, not by narrow name, so that any name the system
    // allows can be read (on Windows, names are wide).
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return FileState::Unreadable;
    char buffer[4096];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0)
        content.append(buffer, static_cast<std::size_t>(in.gcount()));
    return in.bad() ? FileState::Unreadable : FileState::Read;
}

bool HasLineBreak(std::string_view text)
{
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// Names and values that would read back differently, or split the file's
// structure, are refused rather than written.
bool Storable(std::string_view section, std::string_view entry, std::string_view value)
{
    return !HasLineBreak(section) && section.find(']') == std::string_view::npos &&
           !entry.empty() && !HasLineBreak(entry) && entry.find('=') == std::string_view::npos &&
           entry.front() != ';' && entry.front() != '[' && !HasLineBreak(value);
}

}  // namespace

std::optional<std::string> ReadProfileEntry(const std::filesystem::path& file,
                                            std::string_view section, std::string_view entry)
{
    std::string content;
    if (ReadWholeFile(file, content) != FileState::Read)
        return std::nullopt;
    std::vector<Line> lines = SplitLines(content);
    Place place = FindEntry(lines, Trim(section), Trim(entry));
    if (!place.entry)
        return std::nullopt;
    return std::string(Unquoted(ParseEntry(lines[*place.entry].text)->value));
}

int ParseProfileInt(std::string_view text, int nDefault)
{
    text = Trim(text);
    if (text.empty())
        return nDefault;
    std::size_t at = 0;
    bool negative = text[at] == '-';
    if (text[at] == '-' || text[at] == '+')
        ++at;
    int base = 10;
    if (text.size() >= at + 2 && text[at] == '0') {
        switch (text[at + 1]) {
        case 'x': case 'X': base = 16; break;
        case 'o': case 'O': base = 8; break;
        case 'b': case 'B': base = 2; break;
        }
        if (base != 10)
            at += 2;
    }
    constexpr long long kLimit = static_cast<long long>(INT_MAX) + 1;
    long long value = 0;
    for (; at < text.size(); ++at) {
        char c = text[at];
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 10
                    : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                           : base;
        if (digit >= base)
            break;
        value = std::min(value * base + digit, kLimit);
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

bool WriteProfileEntry(const std::filesystem::path& file, std::string_view section,
                       std::string_view entry, std::string_view value)
{
    section = Trim(section);
    entry = Trim(entry);
    if (!Storable(section, entry, value))
        return false;
    std::string content;
    // A file that exists but cannot be read must not be replaced by one
    // holding this entry alone.
    if (ReadWholeFile(file, content) == FileState::Unreadable)
        return false;

    std::vector<Line> lines = SplitLines(content);
    // New lines, and a last line that had none, end as the file's lines do.
    std::string_view lineEnd = FileLineEnd(lines);

    Place place = FindEntry(lines, section, entry);
    std::string entryLine;
    if (place.entry)
        entryLine.append(ParseEntry(lines[*place.entry].text)->name);
    else
        entryLine.append(entry);
    entryLine.append("=").append(StoredValue(value));

    std::string result(ByteOrderMark(content));
    auto append = [&](std::string_view text, std::string_view end) {
        result.append(text).append(end.empty() ? lineEnd : end);
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (place.entry == i) {
            append(entryLine, lines[i].end);
            continue;
        }
        append(lines[i].text, lines[i].end);
        if (!place.entry && place.section && place.insertAfter == i)
            append(entryLine, lineEnd);
    }
    if (!place.section) {
        if (!lines.empty() && !Trim(lines.back().text).empty())
            result.append(lineEnd);
        result.append("[").append(section).append("]").append(lineEnd);
        append(entryLine, lineEnd);
    }
    // An entry that already holds the value leaves the file as it is: no
    // replacement, and no wait for the disk (a window put back where it
    // was writes its whole placement again at every close).
    if (result == content)
        return true;
    return ReplaceFileContents(file, result);
}

std::filesystem::path ProfileFilePath(std::string_view exeName)
{
    std::string fileName = std::string(exeName) + ".INI";
#ifdef _WIN32
    // The user's application-data folder; the current folder only if the
    // environment has lost it.
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !*appData)
        return std::filesystem::path(fileName);
    return std::filesystem::path(appData) / fileName;
#else
    // Only an absolute XDG_CONFIG_HOME counts; a relative one is ignored.
    const char* configHome = std::getenv("XDG_CONFIG_HOME");
    if (configHome && configHome[0] == '/')
        return std::filesystem::path(configHome) / fileName;
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : "/";
    }
    return std::filesystem::path(home) / ".config" / fileName;
#endif
}

}  // namespace platform
