// The settings file in the Windows profile-file form: [section] lines and
// entry=value lines, names compared without regard to ASCII case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Value of entry in section, read as Windows reads it: lines end at CR, LF
// or both; only the first section of a name counts; a value in a pair of
// double or single quotes reads without them. nullopt when file, section
// or entry is missing.
std::optional<std::string> ReadProfileEntry(const std::filesystem::path& file,
                                            std::string_view section,
                                            std::string_view entry);

// An entry's value as an integer, as Windows reads it: blanks, a sign, then
// decimal digits, or hexadecimal, octal or binary ones after 0x, 0o or 0b,
// up to the first other character. An empty or blank value gives nDefault;
// values beyond the range of int are held at its ends.
int ParseProfileInt(std::string_view text, int nDefault);

// Creates or replaces entry (creating the section at the end when missing),
// keeping every other line of the file intact (other sections, comments,
// blank lines, order). A value that would read back different (blanks at an
// end, quotes around it) is stored in quotes. Writes a temporary file in the same folder then
// renames it over the old one, so a crash never leaves half a file. Creates
// a missing folder. false on failure, old file intact.
bool WriteProfileEntry(const std::filesystem::path& file, std::string_view section,
                       std::string_view entry, std::string_view value);

// $XDG_CONFIG_HOME (default $HOME/.config) / (exeName + ".INI")
std::filesystem::path ProfileFilePath(std::string_view exeName);

}  // namespace platform
