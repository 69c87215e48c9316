// CDocument: the data behind the views, its title and its file, with the
// save command.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "platform/core/cmd_target.h"

class CView;
class CFrameWnd;
class CDocTemplate;

// What a document's Serialize stores into or loads from.
class CArchive {
public:
    enum Mode { store = 0, load = 1 };
    explicit CArchive(std::ostream& out) : m_out(&out) {}
    explicit CArchive(std::istream& in) : m_in(&in) {}
    UINT Read(void* data, UINT size);

private:
    std::ostream* m_out = nullptr;
    std::istream* m_in = nullptr;
};

class CDocument : public CCmdTarget {
    DECLARE_DYNAMIC(CDocument)

public:
    ~CDocument() override;

    const std::string& GetTitle() const { return m_strTitle; }
    // Sets the title and brings every frame's caption up to date.
    virtual void SetTitle(LPCSTR lpszTitle);
    const std::string& GetPathName() const { return m_strPathName; }
    // Takes the file as the document's: the title becomes the file's name
    // and, when asked, the file joins the recent-file list.
    virtual void SetPathName(LPCSTR lpszPathName, BOOL bAddToMRU = TRUE);
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

    void AddView(CView* pView);
    void RemoveView(CView* pView);
    void UpdateFrameCounts();

    virtual BOOL OnNewDocument();
    // Writes the document through Serialize; FALSE when the file could not
    // be written.
    virtual BOOL OnSaveDocument(LPCSTR lpszPathName);
    // Destroys the frames of its views, then itself.
    virtual void OnCloseDocument();
    virtual void DeleteContents();
    virtual void Serialize(CArchive& ar);
    virtual BOOL CanCloseFrame(CFrameWnd* pFrame);
    virtual BOOL SaveModified();
    virtual void PreCloseFrame(CFrameWnd* pFrame);

    // Saves to lpszPathName, or with none asks for a file name in a modal
    // dialog (proposing the title); asks again, saying why, while the file
    // cannot be written. With bReplace the file becomes the document's.
    // FALSE when the user cancels.
    BOOL DoSave(LPCSTR lpszPathName, BOOL bReplace = TRUE);
    // Saves to the document's file, asking for one the first time.
    BOOL DoFileSave();

    BOOL m_bAutoDelete = TRUE;

    DECLARE_MESSAGE_MAP()

protected:
    CDocument();

    // The save command (Ctrl+S).
    void OnFileSave();

private:
    friend class CDocTemplate;

    std::string m_strTitle;
    std::string m_strPathName;
    std::vector<CView*> m_views;
    CDocTemplate* m_pDocTemplate = nullptr;
    BOOL m_bModified = FALSE;
};
