// The configuration table look-up. Input: the key on the first line, the
// value of REVEVA on the second, then the table itself, which is put where
// the first candidate lies (the root folder of the current drive).
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "fuzz/input_lines.h"
#include "fuzz/scratch_folder.h"
#include "services/config_table.h"

using namespace wdornik;

namespace {

bool prepare() {
    const std::filesystem::path& folder = wdornik_fuzz::scratch_folder();
    setenv("HALVARD_DRIVES", ("C=" + folder.string()).c_str(), 1);
    unsetenv("DARUVE");
    return chdir(folder.c_str()) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = prepare();
    if (!ready) return 0;
    wdornik_fuzz::input_lines input(data, size);
    std::string key = input.next().substr(0, 300);
    const std::string user = input.next().substr(0, 300);
    const std::string_view table_text = input.rest();

    if (user.empty() || user.find('\0') != std::string::npos) {
        unsetenv("REVEVA");
    } else {
        setenv("REVEVA", user.c_str(), 1);
    }
    char table[10];
    table_name(table, user_number());
    {
        std::ofstream out(wdornik_fuzz::scratch_folder() / std::string(text_source(table).view()),
                          std::ios::binary | std::ios::trunc);
        out.write(table_text.data(), static_cast<std::streamsize>(table_text.size()));
    }

    std::vector<char> key_field(std::max<std::size_t>(key.size(), 1), ' ');
    std::copy(key.begin(), key.end(), key_field.begin());
    char value[80];
    config_value(text_field(key_field.data(), static_cast<ftnlen>(key_field.size())), value);

    // A value ends at its first blank, and where no NUL stopped the
    // upper-casing it comes back in capitals.
    const std::string_view found(value, sizeof value);
    const std::size_t end = found.find_last_not_of(' ');
    const std::string_view text = found.substr(0, end == std::string_view::npos ? 0 : end + 1);
    wdornik_fuzz::require(text.find(' ') == std::string_view::npos, "a blank inside a value");
    if (table_text.find('\0') == std::string_view::npos && key.find('\0') == std::string::npos) {
        wdornik_fuzz::require(std::none_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; }),
                              "a small letter in a value");
    }
    std::filesystem::remove(wdornik_fuzz::scratch_folder() / std::string(text_source(table).view()));
    return 0;
}
