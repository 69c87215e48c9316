// The settings file in the Windows profile-file form: [section] lines and
// entry=value lines, names compared without regard to ASCII case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Value of entry in section; nullopt when file, section or entry is missing.
std::optional<std::string> ReadProfileEntry(const std::filesystem::path& file,
                                            std::string_view section,
                                            std::string_view entry);

// Creates or replaces entry (creating the section at the end when missing),
// keeping every other line of the file intact (other sections, comments,
// blank lines, order). Writes a temporary file in the same folder then
// renames it over the old one, so a crash never leaves half a file. Creates
// a missing folder. false on failure, old file intact.
bool WriteProfileEntry(const std::filesystem::path& file, std::string_view section,
                       std::string_view entry, std::string_view value);

// $XDG_CONFIG_HOME (default $HOME/.config) / (exeName + ".INI")
std::filesystem::path ProfileFilePath(std::string_view exeName);

}  // namespace platform
