// The profile file: reading an entry from any file, and writing one, which
// must read back as written and leave every other entry as it was. Input:
// section, entry and value to write, another section and entry to watch,
// then the file.
#include <fstream>
#include <string>

#include "fuzz/input_lines.h"
#include "fuzz/scratch_folder.h"
#include "platform/app/profile_file.h"

namespace {

// Strips spaces, tabs, carriage returns, vertical tabs and form feeds from both ends. An empty or
// all-blank text returns empty before the length arithmetic, because that arithmetic would
// otherwise use npos.
std::string trimmed(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\v\f";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(blanks) - first + 1));
}

// Decides whether the watched entry is the written one, since only then may its value change.
// Blanks at both ends are ignored and only ASCII letters are folded, so " Main " matches "MAIN"
// but other bytes must be equal.
bool same_name(std::string_view a, std::string_view b) {
    const std::string x = trimmed(a), y = trimmed(b);
    if (x.size() != y.size()) return false;
    for (std::size_t i = 0; i < x.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(x[i]) != lower(y[i])) return false;
    }
    return true;
}

std::string content_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    wdornik_fuzz::input_lines input(data, size);
    const std::string section = input.next(), entry = input.next(), value = input.next();
    const std::string other_section = input.next(), other_entry = input.next();
    const std::filesystem::path file = wdornik_fuzz::scratch_folder() / "wdornik.INI";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(input.rest().data(), static_cast<std::streamsize>(input.rest().size()));
    }

    // The watched value, or its absence as an empty optional, is taken before the write so that it
    // can be compared afterwards.
    const std::optional<std::string> other_before = platform::ReadProfileEntry(file, other_section, other_entry);
    // Read only to run the parser over the arbitrary file; the result is not checked.
    platform::ReadProfileEntry(file, section, entry);
    // The raw bytes are kept so that a refused write can be shown to have left the file byte for
    // byte unchanged.
    const std::string before = content_of(file);
    if (!platform::WriteProfileEntry(file, section, entry, value)) {
        wdornik_fuzz::require(content_of(file) == before, "a refused write changed the file");
        return 0;
    }
    wdornik_fuzz::require(platform::ReadProfileEntry(file, section, entry) == value,
                          "the entry reads back as written");
    // When both names match the written ones, the watched entry is the one just written and its
    // change is expected, so the comparison is skipped.
    if (!(same_name(section, other_section) && same_name(entry, other_entry))) {
        wdornik_fuzz::require(platform::ReadProfileEntry(file, other_section, other_entry) == other_before,
                              "another entry changed");
    }
    return 0;
}
