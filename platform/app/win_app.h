// CWinApp: the application object (one per process), its message pump,
// document templates, profile settings and recent-file list.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/app/recent_file_list.h"
#include "platform/core/resource_types.h"
#include "platform/core/win_thread.h"

class CWnd;
class CDocTemplate;

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)

public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    std::string m_strAppName;
    std::string m_lpCmdLine;   // the command line after the program name
    int m_nCmdShow = SW_SHOWNORMAL;
    // Where the profile functions read and write: the executable's name
    // with ".INI", in the settings folder.
    std::filesystem::path m_profilePath;
    std::unique_ptr<CRecentFileList> m_pRecentFileList;
    int m_nNumPreviewPages = 0;

    // The program's menus, accelerator tables and strings; the program hands
    // them over before InitInstance. The table must outlive the application.
    void SetResources(const platform::ResourceTable& table) { m_pResources = &table; }
    const platform::ResourceTable& GetResources() const { return *m_pResources; }

    virtual BOOL InitInstance();
    // The message loop: idle steps while nothing waits, then messages, until
    // WM_QUIT; returns ExitInstance's result.
    virtual int Run();
    // Writes the standard settings back; returns the exit status, 0.
    virtual int ExitInstance();
    // One step of idle work, count starting at 0 for each idle period;
    // TRUE while more idle work remains.
    virtual BOOL OnIdle(LONG lCount);

    // Reads the recent-file list (at most nMaxMRU names) and the preview
    // page count; ExitInstance writes them back.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void AddDocTemplate(CDocTemplate* pTemplate);
    // A new document through the first template.
    void OnFileNew();
    void CloseAllDocuments(BOOL bEndSession);
    BOOL SaveAllModified();
    void HideApplication();
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    // Runs the save dialog; FALSE when cancelled.
    BOOL DoPromptFileName(std::string& fileName, const std::string& message);

    // Missing entries give the default (empty text when none is given).
    std::string GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    int GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    // FALSE when the file could not be written; the old file then stays.
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);

    CWnd* GetMainWnd() const { return m_pMainWnd; }

protected:
    void SaveStdProfileSettings();

    std::vector<std::unique_ptr<CDocTemplate>> m_templates;
    const platform::ResourceTable* m_pResources = &kNoResources;

private:
    static constexpr platform::ResourceTable kNoResources{};
};

// The one application object, or null.
CWinApp* GetApp();
CWnd* GetMainWnd();

namespace platform {
// The application's resources by id: null, an empty table or nothing while
// there is no application or it has none of that id.
const MenuTemplate* LoadMenuResource(UINT id);
std::span<const ACCEL> LoadAcceleratorResource(UINT id);
std::optional<std::string_view> LoadStringResource(UINT id);
std::span<const IconImage> LoadIconResource(UINT id);
}  // namespace platform

// The program's entry: InitInstance, then Run (ExitInstance when the
// initialisation fails); the result is the exit status.
int RunApplication(std::string_view commandLine);
