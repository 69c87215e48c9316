// DOS names on the host: the drive map, the program's own translation of
// *NN and ?x prefixes, resolution onto the host, the inquiry through the
// library, and the current folder in DOS form. Input: entries to add to the
// drive map, the value of *01, the current folder (under the fixture) and
// then the name.
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bridge/file_names.h"
#include "bridge/host_names.h"
#include "bridge/records.h"
#include "fuzz/input_lines.h"
#include "fuzz/scratch_folder.h"

using namespace wdornik;

namespace {

std::filesystem::path fixture() {
    namespace fs = std::filesystem;
    const fs::path& folder = wdornik_fuzz::scratch_folder();
    for (const char* made : {"c/cam/lib", "c/CAM2", "c/deep/x", "D/Daruve"}) fs::create_directories(folder / made);
    std::ofstream(folder / "c/cam/config.tbl") << "UNC$SYSTEM=C:\\CAM\n";
    return folder;
}

bool starts_with_drive(std::string_view name, char letter) {
    return name.size() >= 2 && name[1] == ':' && (name[0] == letter || name[0] == letter - 'A' + 'a');
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = fixture();
    wdornik_fuzz::input_lines input(data, size);
    const std::string extra_drives = input.next();
    const std::string prefix_value = input.next();
    const std::string current = input.next();
    const std::string name(input.rest().substr(0, 400));

    // The fixture's drives come first, so the input can add letters but
    // never move C: elsewhere.
    const std::string c_folder = (folder / "c").string();
    std::string drives = "C=" + c_folder + ";D=" + (folder / "D").string() + ";E=" + (folder / "c/deep").string();
    if (extra_drives.find('\0') == std::string::npos) drives += ";" + extra_drives;
    setenv("HALVARD_DRIVES", drives.c_str(), 1);
    if (prefix_value.empty() || prefix_value.find('\0') != std::string::npos) {
        unsetenv("*01");
    } else {
        setenv("*01", prefix_value.c_str(), 1);
    }
    std::error_code ignored;
    std::filesystem::current_path(folder, ignored);
    if (current.find('\0') == std::string::npos && current.find("..") == std::string::npos)
        std::filesystem::current_path(folder / current, ignored);

    const std::string translated = translated_file_name(name);
    if (const std::optional<std::string> host = host_file_name(translated)) {
        // ".." never leads above a drive's folder.
        if (starts_with_drive(translated, 'C') && translated.size() > 2 &&
            (translated[2] == '\\' || translated[2] == '/')) {
            wdornik_fuzz::require(host->compare(0, c_folder.size(), c_folder) == 0, "a name above its drive");
        }
    }
    file_exists(name);
    regular_file_exists(name);
    dos_current_directory();

    char buffer[MAX_FILE_NAME + 1];
    const std::string cut = name.substr(0, MAX_FILE_NAME);
    std::copy(cut.begin(), cut.end(), buffer);
    buffer[cut.size()] = '\0';
    translate_file_name(buffer);
    return 0;
}
