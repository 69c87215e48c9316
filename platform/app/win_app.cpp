/*
 * Implements the application object and the program's entry. The constructor makes itself the one
 * g_pApp that GetApp, GetMainWnd and the resource loaders read, and derives the profile path from
 * the executable's name. RunApplication stores the command line, then calls InitInstance and Run.
 * Run's loop alternates idle steps with message pumping until PumpMessage reports the end.
 * ExitInstance then writes the recent-file list and the preview page count back. Every profile
 * read and write goes to the one INI file at m_profilePath.
 */
#include "platform/app/win_app.h"

#include <cstdlib>

#include "platform/app/doc_template.h"
#include "platform/controls/file_dialog.h"
#include "platform/core/message_queue.h"
#include "platform/app/profile_file.h"
#include "platform/core/wnd.h"

namespace {

// Null before any application is constructed and after it is destroyed; GetApp and the resource
// loaders test it.
CWinApp* g_pApp = nullptr;

// The executable's file name without its extension.
std::string ExecutableStem()
{
#ifdef _WIN32
    // The run-time library keeps the program's full name from its start.
    const char* path = _pgmptr;
    // "program" serves when the name is unavailable, so the profile path still forms as
    // "program.INI".
    if (path == nullptr || *path == '\0')
        return "program";
    return std::filesystem::path(path).stem().string();
#else
    std::error_code error;
    // The /proc/self/exe link names the running executable; stem drops its folder and extension.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string("program") : exe.stem().string();
#endif
}

// Section and entry names that the standard settings use in the profile file.
constexpr const char* kRecentFileSection = "Recent File List";
constexpr const char* kRecentFileEntry = "File%d";
constexpr const char* kSettingsSection = "Settings";
constexpr const char* kPreviewPagesEntry = "PreviewPages";

}  // namespace

IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

CWinApp* GetApp() { return g_pApp; }

CWnd* GetMainWnd() { return g_pApp != nullptr ? g_pApp->m_pMainWnd : nullptr; }

namespace platform {

const MenuTemplate* LoadMenuResource(UINT id)
{
    return g_pApp != nullptr ? g_pApp->GetResources().Menu(id) : nullptr;
}

std::span<const ACCEL> LoadAcceleratorResource(UINT id)
{
    return g_pApp != nullptr ? g_pApp->GetResources().Accelerators(id) : std::span<const ACCEL>();
}

std::optional<std::string_view> LoadStringResource(UINT id)
{
    return g_pApp != nullptr ? g_pApp->GetResources().String(id) : std::nullopt;
}

std::span<const IconImage> LoadIconResource(UINT id)
{
    return g_pApp != nullptr ? g_pApp->GetResources().Icon(id) : std::span<const IconImage>();
}

}  // namespace platform

CWinApp::CWinApp(LPCSTR lpszAppName)
{
    std::string exe = ExecutableStem();
    // The given name only changes m_strAppName; the profile path always follows the executable's
    // stem.
    m_strAppName = lpszAppName != nullptr ? lpszAppName : exe;
    m_profilePath = platform::ProfileFilePath(exe);
    // The last application constructed becomes the one the globals report.
    g_pApp = this;
}

CWinApp::~CWinApp()
{
    // Templates are destroyed here, while GetApp still returns this object, rather than later with
    // the other members.
    m_templates.clear();
    if (g_pApp == this) g_pApp = nullptr;
}

BOOL CWinApp::InitInstance() { return TRUE; }

int CWinApp::Run()
{
    for (;;) {
        MSG msg;
        LONG idleCount = 0;
        // PM_NOREMOVE only looks. The count restarts at 0 for each idle period, so the base OnIdle
        // runs twice (counts 0 and 1) and the loop then goes on to PumpMessage.
        while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) break;
        }
        do {
            // PumpMessage returning false ends the loop; the exit status is ExitInstance's.
            if (!PumpMessage()) return ExitInstance();
        } while (PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

int CWinApp::ExitInstance()
{
    SaveStdProfileSettings();
    return 0;
}

// Nothing here needs idle work beyond the first step; the count lets a
// derived application spread its own.
BOOL CWinApp::OnIdle(LONG lCount) { return lCount < 1; }

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // nMaxMRU 0 creates no list, so AddToRecentFileList and SaveStdProfileSettings then skip it.
    if (nMaxMRU != 0) {
        m_pRecentFileList = std::make_unique<CRecentFileList>(kRecentFileSection, kRecentFileEntry,
                                                              static_cast<int>(nMaxMRU));
        m_pRecentFileList->ReadList(*this);
    }
    // A missing or blank entry gives 0.
    m_nNumPreviewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::SaveStdProfileSettings()
{
    if (m_pRecentFileList) m_pRecentFileList->WriteList(*this);
    // A count of 0 writes nothing, so a stored entry is left as it was.
    if (m_nNumPreviewPages != 0) WriteProfileInt(kSettingsSection, kPreviewPagesEntry, m_nNumPreviewPages);
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) { m_templates.emplace_back(pTemplate); }

void CWinApp::OnFileNew()
{
    if (!m_templates.empty()) m_templates.front()->OpenDocumentFile(nullptr);
}

void CWinApp::CloseAllDocuments(BOOL bEndSession)
{
    for (auto& docTemplate : m_templates) docTemplate->CloseAllDocuments(bEndSession);
}

BOOL CWinApp::SaveAllModified()
{
    for (auto& docTemplate : m_templates) {
        // Stops at the first template that declines; later templates are not asked.
        if (!docTemplate->SaveAllModified()) return FALSE;
    }
    return TRUE;
}

void CWinApp::HideApplication()
{
    if (m_pMainWnd != nullptr) m_pMainWnd->ShowWindow(SW_HIDE);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName)
{
    if (m_pRecentFileList) m_pRecentFileList->Add(lpszPathName);
}

BOOL CWinApp::DoPromptFileName(std::string& fileName, const std::string& message)
{
    CFileSaveDialog dialog(fileName, message);
    // fileName is changed only when the dialog ends with IDOK.
    if (dialog.DoModal() != IDOK) return FALSE;
    fileName = dialog.GetPathName();
    return TRUE;
}

std::string CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault)
{
    std::optional<std::string> value = platform::ReadProfileEntry(m_profilePath, lpszSection, lpszEntry);
    if (value) return *value;
    // A null default gives empty text, so a missing entry never yields a null string.
    return lpszDefault != nullptr ? lpszDefault : "";
}

int CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault)
{
    std::optional<std::string> value = platform::ReadProfileEntry(m_profilePath, lpszSection, lpszEntry);
    // An entry that exists but is blank still gives nDefault, through ParseProfileInt.
    return value ? platform::ParseProfileInt(*value, nDefault) : nDefault;
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue)
{
    // Removing entries is not supported: nothing here needs it.
    if (lpszValue == nullptr) return FALSE;
    return platform::WriteProfileEntry(m_profilePath, lpszSection, lpszEntry, lpszValue) ? TRUE : FALSE;
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue)
{
    // Stored as decimal text, which ParseProfileInt reads back.
    return WriteProfileString(lpszSection, lpszEntry, std::to_string(nValue).c_str());
}

int RunApplication(std::string_view commandLine)
{
    CWinApp* app = GetApp();
    // Without an application object, nothing is initialised and the status is 1.
    if (app == nullptr) return 1;
    app->m_lpCmdLine = std::string(commandLine);
    // A failed InitInstance skips the loop, but ExitInstance still runs and saves the settings.
    if (!app->InitInstance()) return app->ExitInstance();
    return app->Run();
}
