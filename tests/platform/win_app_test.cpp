/*
 * Tests the application's INI-style profile: where the file sits in the settings folder, how
 * values read back or fall to defaults, how a write changes only its own entry, how the recent
 * file list and preview page count load at start and save at ExitInstance, and how a settings
 * folder or file replace that fails is reported. Each test sets up the profile text on disk first
 * and then builds a fresh TestApp. The fixture's helpers read and write the file in binary, so
 * line ends compare byte for byte.
 */
#include <fstream>

#include "platform/app/file_replace.h"
#include "test_windows.h"

namespace {

class WinAppTest : public FrameworkTest {
protected:
    // The expected profile path. The settings-folder test compares m_profilePath against it, and
    // the other helpers read and write here.
    std::filesystem::path Profile() { return m_configDir / "framework_test.INI"; }
    std::string ProfileText()
    {
        std::ifstream file(Profile(), std::ios::binary);
        // Reads the whole file. A missing file gives an empty string, because the stream fails at
        // once.
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
    // Replaces the file wholesale. Tests call it before building a TestApp so the content is there
    // from the app's first read.
    void WriteProfileText(const std::string& text) { std::ofstream(Profile(), std::ios::binary) << text; }
};

TEST_F(WinAppTest, profile_is_named_after_the_executable_in_the_settings_folder)
{
    m_app = std::make_unique<TestApp>();
    EXPECT_EQ(m_app->m_profilePath, Profile());
}

TEST_F(WinAppTest, profile_values_read_back_or_give_their_defaults)
{
    m_app = std::make_unique<TestApp>();
    // An absent key with no default reads as an empty string. GetProfileInt gives back the default
    // passed in.
    EXPECT_EQ(m_app->GetProfileString("Window size", "rect"), "");
    EXPECT_EQ(m_app->GetProfileString("Window size", "rect", "none"), "none");
    EXPECT_EQ(m_app->GetProfileInt("Window size", "icon", 7), 7);
    ASSERT_TRUE(m_app->WriteProfileString("Window size", "rect", "0010 0010 0500 0400"));
    ASSERT_TRUE(m_app->WriteProfileInt("Window size", "max", -12));
    // Section and key match whatever their case.
    EXPECT_EQ(m_app->GetProfileString("window SIZE", "RECT"), "0010 0010 0500 0400");
    EXPECT_EQ(m_app->GetProfileInt("Window size", "max", 0), -12);

    struct Case {
        const char* text;
        int value;
    };
    // GetProfileInt skips leading blanks, takes a sign and a 0x prefix, and stops at the first
    // non-digit. It clamps to the int range, so 99999999999 gives 2147483647. Only an empty or
    // blank value gives the default 5; "-" and "abc" give 0.
    const Case numbers[] = {{"  42abc", 42}, {"+3", 3}, {"abc", 0}, {"", 5}, {"  ", 5}, {"-", 0}, {"0x10", 16},
                            {"99999999999", 2147483647}, {"-99999999999", -2147483647 - 1}};
    for (const Case& c : numbers) {
        ASSERT_TRUE(m_app->WriteProfileString("Numbers", "n", c.text));
        EXPECT_EQ(m_app->GetProfileInt("Numbers", "n", 5), c.value) << '"' << c.text << '"';
    }
}

TEST_F(WinAppTest, writing_an_entry_keeps_other_sections_and_comments)
{
    // The seed has a leading comment, another section, a blank line and a comment inside the
    // target section. After the write, everything must be byte-identical except max=0 becoming
    // max=1.
    WriteProfileText("; kept by hand\n[Other]\nkeep=1\n\n[Window size]\n; the window\nicon=0\nmax=0\n");
    m_app = std::make_unique<TestApp>();
    ASSERT_TRUE(m_app->WriteProfileInt("Window size", "max", 1));
    EXPECT_EQ(ProfileText(), "; kept by hand\n[Other]\nkeep=1\n\n[Window size]\n; the window\nicon=0\nmax=1\n");
}

TEST_F(WinAppTest, standard_settings_are_read_at_start_and_written_back_at_exit)
{
    // Absolute names as the host spells them: the list keeps full names.
#ifdef _WIN32
    const std::string one = "C:\\a\\one.txt", two = "C:\\b\\two.txt", three = "C:\\c\\three.txt";
#else
    const std::string one = "/a/one.txt", two = "/b/two.txt", three = "/c/three.txt";
#endif
    // Two recent files and a preview page count of 2 are on disk before the app starts.
    WriteProfileText("[Recent File List]\nFile1=" + one + "\nFile2=" + two + "\n[Settings]\nPreviewPages=2\n");
    m_app = std::make_unique<TestApp>();
    // The 4 caps the recent list length, and the list object must exist after this call.
    m_app->LoadStdProfileSettings(4);
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    EXPECT_EQ(m_app->m_pRecentFileList->Names(), (std::vector<std::string>{one, two}));
    EXPECT_EQ(m_app->m_nNumPreviewPages, 2);
    // Re-adding two puts it in front of one; three then goes in front of both, giving the order
    // three, two, one.
    m_app->AddToRecentFileList(two.c_str());  // moves to the front
    m_app->AddToRecentFileList(three.c_str());
    // ExitInstance renumbers the list File1 to File3 in that order and keeps the [Settings]
    // section as it was.
    EXPECT_EQ(m_app->ExitInstance(), 0);
    EXPECT_EQ(ProfileText(), "[Recent File List]\nFile1=" + three + "\nFile2=" + two + "\nFile3=" + one +
                                 "\n[Settings]\nPreviewPages=2\n");
}

TEST_F(WinAppTest, nothing_to_keep_writes_no_file)
{
    m_app = std::make_unique<TestApp>();
    // There is no profile on disk and nothing changed, so ExitInstance must not create one.
    m_app->LoadStdProfileSettings(4);
    m_app->ExitInstance();
    EXPECT_FALSE(std::filesystem::exists(Profile()));
}

TEST_F(WinAppTest, a_settings_folder_that_cannot_exist_gives_defaults_and_failed_writes)
{
    // A plain file at the folder's path means the settings folder cannot be created.
    std::ofstream(m_configDir / "file") << "not a folder";
    SetProfileFolder(m_configDir / "file");
    StartApp();
    // The write returns FALSE and the read falls back to its default.
    EXPECT_FALSE(m_app->WriteProfileInt("Window size", "max", 1));
    EXPECT_EQ(m_app->GetProfileInt("Window size", "max", 0), 0);
    // The frame's close writes its placement and goes on regardless.
    Backend().Close();
    // Pump reports false after the close, even though the placement could not be saved.
    EXPECT_FALSE(Pump());
}

TEST_F(WinAppTest, a_failed_write_leaves_the_old_file_whole)
{
    WriteProfileText("[Window size]\nmax=0\n");
    m_app = std::make_unique<TestApp>();
    // The live hooks are saved and restored right after the forced call, before any check, so
    // later tests run on the real calls.
    platform::FileReplaceCalls saved = platform::LiveFileReplaceCalls();
#ifdef _WIN32
    // On Windows the replacing move fails. Elsewhere rename fails with EACCES.
    platform::LiveFileReplaceCalls().move = [](const wchar_t*, const wchar_t*) { return false; };
#else
    platform::LiveFileReplaceCalls().rename = [](const char*, const char*) {
        errno = EACCES;
        return -1;
    };
#endif
    BOOL written = m_app->WriteProfileInt("Window size", "max", 1);
    platform::LiveFileReplaceCalls() = saved;
    EXPECT_FALSE(written);
    EXPECT_EQ(ProfileText(), "[Window size]\nmax=0\n");
    // Only one entry remains in the folder, the profile itself, so the failed replace leaves no
    // temporary file behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_configDir), {}), 1);
}

}  // namespace
