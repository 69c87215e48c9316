// The whole program in this process on the headless backend: the real
// report runs inside the console window, its final prompt is answered by a
// scripted Enter, and the window closes with its placement saved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console_window_fixture.h"
#include "shell/line_read.h"
#include "tests/support/date_time_mask.h"

namespace {

// Keeps the console's lines at the start and at the end of every read.
class WatchedApp : public CConsoleApp {
public:
    std::vector<std::string> m_atRead;
    std::vector<std::string> m_afterRead;
    std::function<std::vector<std::string>()> m_lines;

    int WaitForInput() override {
        if (g_bPollOnly) return CConsoleApp::WaitForInput();
        m_atRead = m_lines();
        const int nStatus = CConsoleApp::WaitForInput();
        m_afterRead = m_lines();
        return nStatus;
    }
};

class WholeProgramTest : public ConsoleWindowTest {
public:
    void SetUp() override {
        ConsoleWindowTest::SetUp();
        m_pApp.reset();
        auto pApp = std::make_unique<WatchedApp>();
        pApp->m_lines = [this] { return Lines(); };
        m_pWatched = pApp.get();
        m_pApp = std::move(pApp);

        // The reference installation: C:\CAM holds the table, only the
        // library folder exists, the run starts in C:\WORK.
        m_drives.file("c/CAM/CONFIG.TBL",
                      "UNC$SYSTEM=c:\\cam\\system\nUnc$library=c:\\cam\\lib\nUnc$scratch=c:\\cam\\scratch\n");
        m_drives.folder("c/CAM/LIB");
        m_drives.folder("c/TEMP");
        m_environment.set("HALVARD_DRIVES", "C=" + (m_drives.path() / "c").string());
        m_environment.set("DARUVE", "c:\\cam");
        m_environment.set("TMP", "C:\\TEMP");
        m_environment.set("TEMP", "C:\\TEMP");
        m_environment.unset("REVEVA");
        m_environment.change_directory(m_drives.folder("c/WORK"));
    }

    WatchedApp* m_pWatched = nullptr;
    wdornik_test::temp_folder m_drives;
};

// A console line from an 80-character field: 79 characters.
std::string Shown(std::string strText) {
    strText.resize(79, ' ');
    return strText;
}

std::vector<std::string> Masked(std::vector<std::string> lines) {
    for (std::string& strLine : lines) strLine = wdornik_test::masked_date_time(strLine);
    return lines;
}

TEST_F(WholeProgramTest, a_normal_run_shows_its_findings_waits_for_enter_and_closes) {
    Backend().Advance(10).Type("\r");
    EXPECT_EQ(RunApplication(""), 0);

    std::vector<std::string> expected = {Shown("Environment check of the CAM installation"), ""};
    for (const char* pszFinding : {"File wdornik.log - Date:MM/DD/YY Time:HH:MM:SS", "", "Daruve=C:\\CAM",
                                   "Config.tbl=C:\\CAM\\CONFIG.TBL", "Unc$system=C:\\CAM\\SYSTEM",
                                   "Unc$library=C:\\CAM\\LIB", "Unc$scratch=C:\\CAM\\SCRATCH",
                                   "***Unc$scratch folder is missing - make one!", "",
                                   "Recommend Env variables TMP,TEMP=C:\\TEMP", "Your TMP=C:\\TEMP",
                                   "Your TEMP=C:\\TEMP", "", "End", " See wdornik.log file for a printout"})
        expected.push_back(Shown(pszFinding));
    std::string strPath = "C:\\WORK\\wdornik.log";
    strPath.resize(130, ' ');
    expected.push_back(strPath);
    expected.push_back(Shown(" Dornik Completed: enter any key..."));
    EXPECT_EQ(Masked(m_pWatched->m_atRead), expected);

    // The Enter commits an empty answer under the completion message.
    expected.push_back("");
    EXPECT_EQ(Masked(m_pWatched->m_afterRead), expected);

    EXPECT_EQ(m_pApp->m_pMainWnd, nullptr);
    EXPECT_TRUE(Backend().ScriptDone());
    EXPECT_NE(ProfileText().find("[Window size]\nrect=0010 0010 0500 0400\nicon=0\nmax=0\n"), std::string::npos)
        << ProfileText();
    EXPECT_TRUE(std::filesystem::exists(m_drives.path() / "c/WORK/wdornik.log"));
}

}  // namespace
