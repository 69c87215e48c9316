/*
 * Tests host_file_name, which maps DOS names to host paths through the drive map in
 * HALVARD_DRIVES, and dos_current_directory, which maps the current directory back to DOS form.
 * Each test gets temporary C and D drive folders whose entries differ in case from the DOS names.
 * Existing components are matched without case, and missing ones keep the spelling given. On
 * Windows both calls use the host's own names.
 */
#include "bridge/host_names.h"

#include "tests/support/host.h"
#include "tests/support/scoped_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>

using namespace wdornik;
using wdornik_test::scoped_environment;
using wdornik_test::temp_folder;

namespace {

// Two drives in temporary folders, C: holding cam/config.tbl in lower case.
class host_names : public ::testing::Test {
protected:
    // The map is letter=folder entries separated by ';'; the lower-case "d" and trailing "/" check
    // that both forms are accepted. Starting in root, no drive holds the current directory.
    host_names() {
        c_drive = root.folder("c");
        d_drive = root.folder("d");
        root.file("c/cam/config.tbl", "x\n");
        root.folder("c/cam/lib");
        root.folder("d/DARUVE");
        environment.set("HALVARD_DRIVES", "C=" + c_drive.string() + ";d=" + d_drive.string() + "/");
        environment.change_directory(root.path());
    }

    void SetUp() override { SKIP_WITHOUT_DRIVE_MAP(); }

    std::string c(const std::string &rest) const { return c_drive.string() + rest; }
    std::string d(const std::string &rest) const { return d_drive.string() + rest; }

    // Declared first, environment is destroyed last, after the temporary folders are gone.
    scoped_environment environment;
    temp_folder root;
    std::filesystem::path c_drive, d_drive;
};

}  // namespace

// Both separators are accepted and doubled ones collapse. "." and ".." are resolved, but ".."
// never climbs above the drive's folder. Once a component is missing, it and everything after it
// keep the spelling given, as "NEW\X.LOG" shows.
TEST_F(host_names, drive_letters_map_to_folders_and_components_match_without_case) {
    struct {
        std::string dos, host;
    } const cases[] = {
        {"C:\\CAM\\CONFIG.TBL", c("/cam/config.tbl")},
        {"c:\\cam\\config.tbl", c("/cam/config.tbl")},
        {"C:/Cam\\Config.Tbl", c("/cam/config.tbl")},
        {"C:\\\\CAM\\\\LIB", c("/cam/lib")},
        {"D:\\daruve\\CONFIG.TBL", d("/DARUVE/CONFIG.TBL")},  // missing: spelled as given
        {"C:\\CAM\\NEW\\X.LOG", c("/cam/NEW/X.LOG")},
        {"C:\\CAM\\.\\LIB\\..\\CONFIG.TBL", c("/cam/config.tbl")},
        {"C:\\..\\..\\CAM", c("/cam")},  // never above the drive's folder
        {"C:\\", c("/")},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(host_file_name(c.dos), c.host) << c.dos;
    }
}

// A letter absent from the map gives no name. With no map at all, D: gives none, yet C: names the
// host's root.
TEST_F(host_names, a_name_on_an_unmapped_drive_has_no_host_name) {
    EXPECT_EQ(host_file_name("E:\\CONFIG.TBL"), std::nullopt);

    environment.unset("HALVARD_DRIVES");
    EXPECT_EQ(host_file_name("D:\\CONFIG.TBL"), std::nullopt);
    EXPECT_EQ(host_file_name("C:\\NO-SUCH-FOLDER\\X"), "/NO-SUCH-FOLDER/X");
}

// A final "\." yields a path ending in "/", whether the folder exists, is missing or is really a
// file.
TEST_F(host_names, a_trailing_dot_asks_for_a_folder) {
    EXPECT_EQ(host_file_name("C:\\CAM\\LIB\\."), c("/cam/lib/"));
    EXPECT_EQ(host_file_name("C:\\CAM\\SCRATCH\\."), c("/cam/SCRATCH/"));
    EXPECT_EQ(host_file_name("C:\\CAM\\CONFIG.TBL\\."), c("/cam/config.tbl/"));
}

// A name starting with a separator takes the drive holding the current directory, here D.
TEST_F(host_names, a_leading_separator_names_the_current_drive) {
    environment.change_directory(d_drive / "DARUVE");
    EXPECT_EQ(host_file_name("\\DARUVE\\CONFIG.TBL"), d("/DARUVE/CONFIG.TBL"));
    EXPECT_EQ(host_file_name("\\."), d("/"));

    // No drive holds the current directory: the host's root.
    environment.change_directory(root.path());
    EXPECT_EQ(host_file_name("\\X"), "/X");
}

// A name starting with a mapped drive's host folder is read as a host path from any current
// directory; its upper-cased copy resolves the same way through case-blind matching.
TEST_F(host_names, a_leading_slash_names_a_host_path_whatever_the_current_drive) {
    std::string upper = c_drive.string();
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
    for (const auto &current : {c_drive / "cam", d_drive / "DARUVE", root.path()}) {
        environment.change_directory(current);
        EXPECT_EQ(host_file_name(c_drive.string() + "/cam/config.tbl"), c("/cam/config.tbl")) << current;
        // Upper-cased, as the program gives some values: matched like any name.
        EXPECT_EQ(host_file_name(upper + "\\CAM\\CONFIG.TBL"), c("/cam/config.tbl")) << current;
        EXPECT_EQ(host_file_name("/"), "/") << current;
    }
    // Never above the host's root.
    EXPECT_EQ(host_file_name("/../.." + c_drive.string()), c_drive.string());
}

// The current directory is the real folder under c_drive, yet it shows as L:, and names on L: are
// built on the link's path.
TEST_F(host_names, a_drive_folder_reached_through_a_link_holds_its_real_folder) {
    const std::filesystem::path link = root.path() / "link-to-c";
    std::filesystem::create_directory_symlink(c_drive, link);
    environment.set("HALVARD_DRIVES", "L=" + link.string());
    environment.change_directory(c_drive / "cam" / "lib");
    EXPECT_EQ(dos_current_directory(), "L:\\cam\\lib");
    EXPECT_EQ(host_file_name("\\CAM\\CONFIG.TBL"), link.string() + "/cam/config.tbl");
}

// E is listed first, but C, earlier in the alphabet, is the letter that shows the shared folder.
TEST_F(host_names, of_two_letters_for_one_folder_the_first_in_the_alphabet_shows_it) {
    // Listed after the other, and still the one that shows it.
    environment.set("HALVARD_DRIVES", "E=" + c_drive.string() + ";C=" + c_drive.string());
    environment.change_directory(c_drive / "cam");
    EXPECT_EQ(dos_current_directory(), "C:\\cam");
    EXPECT_EQ(host_file_name("\\CAM\\CONFIG.TBL"), c("/cam/config.tbl"));
}

// Relative names are resolved and case-matched against the current directory but returned
// relative. "C:" with no separator is relative on the current drive, while "D:CONFIG.TBL" names
// D's root.
TEST_F(host_names, relative_names_stay_relative) {
    environment.change_directory(c_drive / "cam");
    EXPECT_EQ(host_file_name("CONFIG.TBL"), "config.tbl");
    EXPECT_EQ(host_file_name("wdornik.log"), "wdornik.log");
    EXPECT_EQ(host_file_name("LIB\\..\\CONFIG.TBL"), "config.tbl");
    EXPECT_EQ(host_file_name("..\\CAM"), "../cam");
    EXPECT_EQ(host_file_name("C:CONFIG.TBL"), "config.tbl");
    EXPECT_EQ(host_file_name("D:CONFIG.TBL"), d("/CONFIG.TBL"));
}

// Sorted bytewise, upper case comes before lower, so "Dup" precedes "dUP", and "DUP-not" does not
// match at all; an exact spelling still wins over that order.
TEST_F(host_names, of_several_case_matches_the_first_in_sorted_order_wins) {
    root.folder("c/Dup");
    root.folder("c/dUP");
    root.folder("c/DUP-not");
    EXPECT_EQ(host_file_name("C:\\DUP"), c("/Dup"));
    EXPECT_EQ(host_file_name("C:\\dUP"), c("/dUP"));  // an exact match comes first
}

// E maps to c/WORK, so c/WORK/deep shows as E:\deep, chosen over C because its folder is the
// longer one that holds it.
TEST_F(host_names, the_current_directory_in_dos_form) {
    root.folder("c/WORK/deep");
    environment.set("HALVARD_DRIVES",
                    "C=" + c_drive.string() + ";E=" + (c_drive / "WORK").string());

    struct {
        std::filesystem::path directory;
        std::string dos;
    } const cases[] = {
        {c_drive, "C:\\"},
        {c_drive / "cam" / "lib", "C:\\cam\\lib"},
        {c_drive / "WORK" / "deep", "E:\\deep"},  // the longest folder holding it
        {root.path(), root.path().string()},      // no drive holds it
    };
    for (const auto &c : cases) {
        environment.change_directory(c.directory);
        EXPECT_EQ(dos_current_directory(), c.dos) << c.directory;
    }

    // With no map, the host path of the current directory gets a "C:" prefix and backslashes.
    environment.unset("HALVARD_DRIVES");
    environment.change_directory(c_drive / "cam");
    std::string dos = "C:" + (c_drive / "cam").string();
    std::replace(dos.begin(), dos.end(), '/', '\\');
    EXPECT_EQ(dos_current_directory(), dos);
}

#ifdef _WIN32
TEST(host_names_on_windows, names_and_the_current_directory_are_the_hosts_own) {
    for (const char *name : {"C:\\CAM\\CONFIG.TBL", "\\CAM\\LIB\\.", "E:\\X", "rel\\a.txt", "a/b"})
        EXPECT_EQ(host_file_name(name), name);
    scoped_environment environment;
    temp_folder folder;
    environment.change_directory(folder.path());
    EXPECT_EQ(dos_current_directory(), folder.path().string());
}
#endif
