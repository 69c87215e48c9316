#include <fstream>

#include "test_windows.h"
#include "platform/core/host_text.h"
#include "tests/support/golden_file.h"

namespace {

class DocumentTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // A wait nobody scripted means a dialog came that should not have.
        Backend().OnStarved([this] {
            ADD_FAILURE() << "the program waited for input";
            Backend().Key(VK_ESCAPE);
        });
    }
    // Ctrl+S, then the name typed over the proposed one, then the keys.
    void Save(const std::string& name, const std::string& keys = "\r")
    {
        Backend().Key('S', MK_CONTROL);
        for (std::size_t i = 0; i < 20; ++i) Backend().Key(VK_BACK);
        Backend().Type(name + keys);
    }
    std::string Contents(const std::filesystem::path& path)
    {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), {});
    }
};

TEST_F(DocumentTest, save_writes_the_file_empty_and_renames_the_document)
{
    StartApp();
    std::filesystem::path file = m_configDir / "console.txt";
    std::ofstream(file) << "earlier contents";
    Save(file.string());
    Pump();
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_EQ(Contents(file), "");
    EXPECT_EQ(Doc()->GetTitle(), "console.txt");
    EXPECT_EQ(Doc()->GetPathName(), file.string());
    EXPECT_EQ(Window().Caption(), "console.txt - Vantor");
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    EXPECT_EQ(m_app->m_pRecentFileList->Names(), (std::vector<std::string>{file.string()}));
    m_app->ExitInstance();
    EXPECT_EQ(m_app->GetProfileString("Recent File List", "File1"), file.string());
}

// A typed name keeps its characters as the host writes them, and Backspace
// takes back a whole character.
TEST_F(DocumentTest, a_typed_name_keeps_whole_characters)
{
    StartApp();
    const std::string strAcute = platform::EncodeHostCharacter(U'\u00e9');
    // Built as bytes: a path object would convert them on Windows.
    const std::string strStart = (m_configDir / "caf").string();
    Save(strStart + strAcute + strAcute, "\b\r");
    Pump();
    EXPECT_EQ(Doc()->GetPathName(), strStart + strAcute);
}

TEST_F(DocumentTest, a_saved_document_saves_again_without_asking)
{
    StartApp();
    std::filesystem::path file = m_configDir / "again.txt";
    Save(file.string());
    Pump();
    std::ofstream(file) << "changed";
    Backend().Key('S', MK_CONTROL);
    Pump();
    EXPECT_EQ(Contents(file), "");
}

TEST_F(DocumentTest, escape_gives_up_and_changes_nothing)
{
    StartApp();
    std::filesystem::path file = m_configDir / "never.txt";
    Save(file.string(), "\x1b");
    Pump();
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(m_app->m_pRecentFileList->Names().empty());
}

TEST_F(DocumentTest, an_unwritable_name_asks_again_saying_why)
{
    StartApp();
    Window().Recording().Clear();
    Save((m_configDir / "missing" / "x.txt").string());
    Backend().Advance(10).Key(VK_ESCAPE);  // the second dialog paints first
    Pump();
    EXPECT_EQ(Doc()->GetTitle(), "Untitled");
    EXPECT_TRUE(m_app->m_pRecentFileList->Names().empty());
    EXPECT_NE(Dump().find("The file could not be written."), std::string::npos);
}

TEST_F(DocumentTest, dialog_is_modal_and_drawn_on_light_grey)
{
    StartApp();
    Window().Recording().Clear();
    Backend().Key('S', MK_CONTROL).Advance(10);  // the dialog paints
    // Neither the menu nor the view take input while the dialog is up.
    Backend().Click(30, 10).Click(30, 30);
    Backend().Key(VK_BACK).Type("ab");
    Backend().Key(VK_ESCAPE);
    Pump();
    for (const std::string& line : EventLog()) {
        EXPECT_EQ(line.rfind("view", 0), std::string::npos) << line;
    }
    EXPECT_FALSE(Frame()->GetMenuBar()->IsActive());
    EXPECT_EQ(CWnd::GetFocus(), View());
    expect_golden_file(Dump(), "tests/platform/golden/save_dialog.txt");
}

}  // namespace

namespace {

TEST_F(DocumentTest, closing_the_window_under_the_dialog_ends_both)
{
    StartApp();
    Backend().Key('S', MK_CONTROL).Advance(10).Close();
    EXPECT_FALSE(Pump());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    EXPECT_EQ(Backend().TopWindow(), nullptr);
}

}  // namespace
