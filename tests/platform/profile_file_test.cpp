#include "platform/app/profile_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/app/file_replace.h"
#include "tests/support/scoped_environment.h"

namespace fs = std::filesystem;
using platform::ProfileFilePath;
using platform::ReadProfileEntry;
using platform::WriteProfileEntry;

namespace {

class profile_file : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = wdornik_test::make_unique_folder();
        file = folder / "wdornik.INI";
    }
    void TearDown() override { fs::remove_all(folder); }

    void Put(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    std::string Get() const
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(folder))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path folder;
    fs::path file;
};

TEST_F(profile_file, writing_keeps_other_lines_and_puts_entries_in_place)
{
    Put("; written by hand\n"
        "[Recent File List]\n"
        "File1=C:\\A.TXT\n"
        "\n"
        "; placement below\n"
        "[Window size]\n"
        "rect=0010 0010 0500 0400\n"
        "icon=0\n"
        "\n"
        "[Other]\n"
        "keep = me\n");

    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "rect", "0020 0030 0600 0500"));
    EXPECT_TRUE(WriteProfileEntry(file, "Recent File List", "File2", "C:\\B.TXT"));
    EXPECT_TRUE(WriteProfileEntry(file, "Settings", "PreviewPages", "1"));

    EXPECT_EQ(Get(),
              "; written by hand\n"
              "[Recent File List]\n"
              "File1=C:\\A.TXT\n"
              "File2=C:\\B.TXT\n"
              "\n"
              "; placement below\n"
              "[Window size]\n"
              "rect=0020 0030 0600 0500\n"
              "icon=0\n"
              "\n"
              "[Other]\n"
              "keep = me\n"
              "\n"
              "[Settings]\n"
              "PreviewPages=1\n");
    EXPECT_EQ(Names(), std::set<std::string>{"wdornik.INI"});
}

TEST_F(profile_file, names_compare_without_case_and_blanks_are_trimmed)
{
    Put("  [ Window Size ]  \n"
        "  RECT =  0010 0020 0300 0400  \n"
        "Max=1\n"
        ";icon=1\n");

    struct Case {
        const char* section;
        const char* entry;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"window size", "rect", "0010 0020 0300 0400"},
        {"WINDOW SIZE", "max", "1"},
        {"Window size", "icon", std::nullopt},  // a comment is no entry
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileEntry(file, c.section, c.entry), c.value) << c.entry;

    EXPECT_TRUE(WriteProfileEntry(file, "window SIZE", "rEcT", "0001 0002 0003 0004"));
    EXPECT_EQ(Get(),
              "  [ Window Size ]  \n"
              "RECT=0001 0002 0003 0004\n"
              "Max=1\n"
              ";icon=1\n");
}

TEST_F(profile_file, missing_file_section_or_entry_reads_as_nothing)
{
    EXPECT_EQ(ReadProfileEntry(file, "Window size", "rect"), std::nullopt);
    Put("[Window size]\nrect=1\n[Settings]\n");
    EXPECT_EQ(ReadProfileEntry(file, "Settings", "rect"), std::nullopt);
    EXPECT_EQ(ReadProfileEntry(file, "Window size", "max"), std::nullopt);
    EXPECT_EQ(ReadProfileEntry(file, "Elsewhere", "rect"), std::nullopt);
}

TEST_F(profile_file, line_ends_of_the_file_are_kept)
{
    Put("[Window size]\r\nrect=0010 0010 0500 0400\r\n");
    EXPECT_EQ(ReadProfileEntry(file, "Window size", "rect"), "0010 0010 0500 0400");
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "max", "1"));
    EXPECT_EQ(Get(), "[Window size]\r\nrect=0010 0010 0500 0400\r\nmax=1\r\n");

    Put("[a]\nb=c");  // last line without its line end
    EXPECT_TRUE(WriteProfileEntry(file, "a", "d", "e"));
    EXPECT_EQ(Get(), "[a]\nb=c\nd=e\n");

    // A lone CR at the end is no line end: what is written after it starts
    // a line of its own and reads back.
    Put("[a]\r");
    EXPECT_TRUE(WriteProfileEntry(file, "a", "d", "e"));
    EXPECT_EQ(ReadProfileEntry(file, "a", "d"), "e");
    EXPECT_EQ(Get(), "[a]\r\nd=e\n");
}

TEST_F(profile_file, odd_lines_neither_hide_entries_nor_get_lost)
{
    const std::string longValue(5000, 'x');
    const std::string nulValue("a\0b", 3);
    auto content = [&](const std::string& rect) {
        return "\xEF\xBB\xBF[Window size]\r\n"
               "[no closing bracket\r\n"
               "no equals sign\r\n"
               "=no name\r\n"
               "nul=" + nulValue + "\r\n"
               "long=" + longValue + "\r\n"
               "rect=" + rect + "\r\n";
    };
    Put(content("0010 0010 0500 0400"));

    struct Case {
        const char* entry;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"rect", "0010 0010 0500 0400"},
        {"long", longValue},
        {"nul", nulValue},
        {"no equals sign", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadProfileEntry(file, "Window size", c.entry), c.value) << c.entry;

    // The entry is replaced where it is, and the byte-order mark stays.
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "rect", "0020 0020 0600 0500"));
    EXPECT_EQ(Get(), content("0020 0020 0600 0500"));
}

TEST_F(profile_file, missing_folder_is_created)
{
    fs::path nested = folder / "config" / "deeper" / "wdornik.INI";
    ASSERT_TRUE(WriteProfileEntry(nested, "Window size", "icon", "0"));
    EXPECT_EQ(ReadProfileEntry(nested, "Window size", "icon"), "0");
}

TEST_F(profile_file, folder_that_cannot_be_made_fails_without_harm)
{
    Put("[a]\nb=c\n");
    EXPECT_FALSE(WriteProfileEntry(file / "below-a-file.INI", "a", "b", "d"));
    EXPECT_EQ(Get(), "[a]\nb=c\n");
}

TEST_F(profile_file, unreadable_old_file_is_not_replaced)
{
    fs::create_directory(file);  // exists, but is no file to read
    EXPECT_FALSE(WriteProfileEntry(file, "a", "b", "c"));
    EXPECT_TRUE(fs::is_directory(file));
}

TEST_F(profile_file, text_that_would_break_the_file_is_refused)
{
    const std::string old = "[a]\nb=c\n";
    Put(old);
    struct Case {
        const char* section;
        const char* entry;
        const char* value;
    };
    const Case cases[] = {
        {"a", "b", "two\nlines"}, {"a", "b", "cr\r"},    {"a", "", "empty name"},
        {"a", "x=y", "equals"},   {"a", ";x", "comment"}, {"a]b", "b", "bracket"},
        {"a\nb", "b", "break"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WriteProfileEntry(file, c.section, c.entry, c.value)) << c.value;
        EXPECT_EQ(Get(), old) << c.value;
    }
}

// Swaps one system call of the file replacement for one that fails.
class FailingCall {
public:
    explicit FailingCall(void (*install)(platform::FileReplaceCalls&))
        : saved_(platform::LiveFileReplaceCalls())
    {
        install(platform::LiveFileReplaceCalls());
    }
    ~FailingCall() { platform::LiveFileReplaceCalls() = saved_; }

private:
    platform::FileReplaceCalls saved_;
};

TEST_F(profile_file, failed_replacement_keeps_old_file_and_leaves_no_temporary)
{
    const std::string old = "[Window size]\nrect=0010 0010 0500 0400\n";
    struct Case {
        const char* what;
        void (*install)(platform::FileReplaceCalls&);
    };
#ifdef _WIN32
    const Case cases[] = {
        {"folder refuses new files",
         [](platform::FileReplaceCalls& c) { c.create = [](const wchar_t*) -> void* { return nullptr; }; }},
        {"disk full",
         [](platform::FileReplaceCalls& c) {
             c.write = [](void*, const void*, unsigned long, unsigned long*) { return false; };
         }},
        {"disk takes nothing",
         [](platform::FileReplaceCalls& c) {
             c.write = [](void*, const void*, unsigned long, unsigned long* written) {
                 *written = 0;
                 return true;
             };
         }},
        {"flush fails", [](platform::FileReplaceCalls& c) { c.flush = [](void*) { return false; }; }},
        {"move refused",
         [](platform::FileReplaceCalls& c) { c.move = [](const wchar_t*, const wchar_t*) { return false; }; }},
    };
#else
    const Case cases[] = {
        {"folder refuses new files",
         [](platform::FileReplaceCalls& c) {
             c.open = [](const char*, int, mode_t) { return errno = EACCES, -1; };
         }},
        {"disk full",
         [](platform::FileReplaceCalls& c) {
             c.write = [](int, const void*, std::size_t) -> ssize_t { return errno = ENOSPC, -1; };
         }},
        {"disk takes nothing",
         [](platform::FileReplaceCalls& c) {
             c.write = [](int, const void*, std::size_t) -> ssize_t { return 0; };
         }},
        {"flush fails",
         [](platform::FileReplaceCalls& c) { c.fsync = [](int) { return errno = EIO, -1; }; }},
        {"rename refused",
         [](platform::FileReplaceCalls& c) {
             c.rename = [](const char*, const char*) { return errno = EACCES, -1; };
         }},
    };
#endif
    for (const Case& c : cases) {
        Put(old);
        {
            FailingCall failing(c.install);
            EXPECT_FALSE(WriteProfileEntry(file, "Window size", "rect", "0001 0001 0001 0001"))
                << c.what;
        }
        EXPECT_EQ(Get(), old) << c.what;
        EXPECT_EQ(Names(), std::set<std::string>{"wdornik.INI"}) << c.what;
    }
}

TEST_F(profile_file, an_entry_that_already_holds_the_value_is_not_written_again)
{
    const std::string old = "[Window size]\r\nrect=0010 0010 0500 0400\r\nicon=0\r\n";
    Put(old);
    // No replacement is even begun: the folder refuses new files.
    FailingCall refused([](platform::FileReplaceCalls& c) {
#ifdef _WIN32
        c.create = [](const wchar_t*) -> void* { return nullptr; };
#else
        c.open = [](const char*, int, mode_t) { return errno = EACCES, -1; };
#endif
    });
    EXPECT_TRUE(WriteProfileEntry(file, "window SIZE", " rect ", "0010 0010 0500 0400 "));
    EXPECT_TRUE(WriteProfileEntry(file, "Window size", "icon", "0"));
    EXPECT_FALSE(WriteProfileEntry(file, "Window size", "icon", "1"));
    EXPECT_FALSE(WriteProfileEntry(file, "Window size", "max", "0")) << "a new entry is a change";
    EXPECT_EQ(Get(), old);
}

TEST_F(profile_file, short_writes_are_completed)
{
    static platform::FileReplaceCalls real = platform::LiveFileReplaceCalls();
    FailingCall oneByteAtATime([](platform::FileReplaceCalls& c) {
#ifdef _WIN32
        c.write = [](void* file, const void* data, unsigned long size, unsigned long* written) {
            return real.write(file, data, size > 0 ? 1 : 0, written);
        };
#else
        c.write = [](int fd, const void* data, std::size_t size) {
            return real.write(fd, data, size > 0 ? 1 : 0);
        };
#endif
    });
    ASSERT_TRUE(WriteProfileEntry(file, "Window size", "rect", "0010 0010 0500 0400"));
    EXPECT_EQ(Get(), "[Window size]\nrect=0010 0010 0500 0400\n");
}

#ifdef _WIN32
TEST(profile_file_path, the_application_data_folder)
{
    wdornik_test::scoped_environment environment;
    environment.set("APPDATA", "C:\\Users\\ann\\AppData\\Roaming");
    EXPECT_EQ(ProfileFilePath("wdornik"), fs::path("C:\\Users\\ann\\AppData\\Roaming\\wdornik.INI"));
    environment.unset("APPDATA");
    EXPECT_EQ(ProfileFilePath("wdornik"), fs::path("wdornik.INI"));
}
#else
TEST(profile_file_path, config_home_then_home)
{
    struct Case {
        const char* configHome;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/conf", "/srv/conf/wdornik.INI"},
        {nullptr, "/home/ann/.config/wdornik.INI"},
        {"", "/home/ann/.config/wdornik.INI"},
        {"relative/conf", "/home/ann/.config/wdornik.INI"},
    };
    wdornik_test::scoped_environment environment;
    environment.set("HOME", "/home/ann");
    for (const Case& c : cases) {
        if (c.configHome)
            environment.set("XDG_CONFIG_HOME", c.configHome);
        else
            environment.unset("XDG_CONFIG_HOME");
        EXPECT_EQ(ProfileFilePath("wdornik"), fs::path(c.expected));
    }
}
#endif

}  // namespace
