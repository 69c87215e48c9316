/*
 * Keeps a document's title, file and views, and carries out saving and closing. Views attach
 * through AddView and detach through RemoveView; losing the last view closes the document when
 * m_bAutoDelete is set. OnCloseDocument destroys each view's frame first, then clears the contents
 * and, with that flag set, deletes the document itself. Saving runs from DoFileSave to DoSave,
 * which asks the application for a name when needed and writes through OnSaveDocument and
 * Serialize.
 */
#include "platform/app/document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/app/doc_template.h"
#include "platform/app/frame_wnd.h"
#include "platform/app/view.h"
#include "platform/app/win_app.h"

UINT CArchive::Read(void* data, UINT size)
{
    // An archive made over an output stream has no input, and reads nothing.
    if (m_in == nullptr) return 0;
    m_in->read(static_cast<char*>(data), size);
    // gcount reports the bytes that actually arrived, so a read cut short by the end of the file
    // returns less than size.
    return static_cast<UINT>(m_in->gcount());
}

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

const platform::MessageMap& CDocument::GetThisMessageMap()
{
    // The first argument names CCmdTarget's map, so commands not listed here are looked up there.
    static const platform::MessageMap map{&CCmdTarget::GetThisMessageMap, {
        platform::OnCommandId(ID_FILE_SAVE, &CDocument::OnFileSave),
    }};
    return map;
}

CDocument::CDocument() = default;

CDocument::~CDocument()
{
    // Views outliving their document must not reach it any more.
    for (CView* view : m_views) view->m_pDocument = nullptr;
    // Detaching from the template keeps it from pointing at a deleted document.
    if (m_pDocTemplate != nullptr) m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCSTR lpszTitle)
{
    m_strTitle = lpszTitle != nullptr ? lpszTitle : "";
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU)
{
    m_strPathName = lpszPathName;
    // The title is the path's last component, so "/data/plan.txt" gives "plan.txt".
    SetTitle(std::filesystem::path(m_strPathName).filename().string().c_str());
    if (bAddToMRU) {
        if (CWinApp* app = GetApp()) app->AddToRecentFileList(lpszPathName);
    }
}

void CDocument::AddView(CView* pView)
{
    m_views.push_back(pView);
    pView->m_pDocument = this;
}

void CDocument::RemoveView(CView* pView)
{
    std::erase(m_views, pView);
    pView->m_pDocument = nullptr;
    // A document whose last view went (its frame destroyed directly) is
    // closed with it, unless it is closing already.
    if (m_views.empty() && m_bAutoDelete) OnCloseDocument();
}

void CDocument::UpdateFrameCounts()
{
    for (CView* view : m_views) {
        // Views whose parent is not a frame are skipped.
        auto* frame = dynamic_cast<CFrameWnd*>(view->GetParent());
        if (frame != nullptr) frame->OnUpdateFrameTitle(TRUE);
    }
}

BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCSTR lpszPathName)
{
    std::ofstream file(lpszPathName, std::ios::binary | std::ios::trunc);
    // A file that cannot be opened fails before Serialize runs. A write error shows only after
    // close, and either failure leaves the modified flag set.
    if (!file) return FALSE;
    CArchive archive(file);
    Serialize(archive);
    file.close();
    if (file.fail()) return FALSE;
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // The frames go first; the document must survive their destruction.
    BOOL autoDelete = m_bAutoDelete;
    m_bAutoDelete = FALSE;
    while (!m_views.empty()) {
        CView* view = m_views.front();
        auto* frame = dynamic_cast<CFrameWnd*>(view->GetParent());
        if (frame == nullptr) {
            RemoveView(view);
            continue;
        }
        PreCloseFrame(frame);
        frame->DestroyWindow();
        // If destroying the frame did not already remove the view, it is removed here so that the
        // loop moves on.
        if (!m_views.empty() && m_views.front() == view) RemoveView(view);
    }
    // The flag is restored only once no views remain, so RemoveView within the loop never
    // re-enters OnCloseDocument.
    m_bAutoDelete = autoDelete;
    DeleteContents();
    if (m_bAutoDelete) delete this;
}

void CDocument::DeleteContents() {}
void CDocument::Serialize(CArchive&) {}
void CDocument::PreCloseFrame(CFrameWnd*) {}
BOOL CDocument::CanCloseFrame(CFrameWnd*) { return SaveModified(); }

// An unmodified document closes without a question; a modified one is
// offered the save dialog first, and stays open when the user cancels.
BOOL CDocument::SaveModified()
{
    if (!IsModified()) return TRUE;
    return DoFileSave();
}

void CDocument::OnFileSave() { DoFileSave(); }

// An empty path means the document has no file yet, so DoSave is given null and asks for a name.
BOOL CDocument::DoFileSave() { return DoSave(m_strPathName.empty() ? nullptr : m_strPathName.c_str()); }

BOOL CDocument::DoSave(LPCSTR lpszPathName, BOOL bReplace)
{
    CWinApp* app = GetApp();
    if (app == nullptr) return FALSE;
    std::string name = lpszPathName != nullptr ? lpszPathName : m_strTitle;
    bool ask = lpszPathName == nullptr;
    std::string message;
    for (;;) {
        // A cancelled dialog returns FALSE at once. After a failed write the loop asks again,
        // passing the reason in message, until a write succeeds or the user cancels.
        if (ask && !app->DoPromptFileName(name, message)) return FALSE;
        if (OnSaveDocument(name.c_str())) break;
        message = "The file could not be written.";
        ask = true;
    }
    if (bReplace) SetPathName(name.c_str());
    return TRUE;
}
