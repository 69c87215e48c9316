/*
 * Builds a document's window from the template's run-time class records. CreateNewDocument makes
 * the document and registers it through AddDocument. CreateNewFrame makes the frame and passes it
 * a creation context naming the view class and the document, and InitialUpdateFrame shows it.
 * CSingleDocTemplate tracks its document in m_pOnlyDoc, which CloseAllDocuments and
 * SaveAllModified reach through OnlyDocument; its OpenDocumentFile runs the whole sequence and
 * undoes it when a step fails.
 */
#include "platform/app/doc_template.h"

#include "platform/app/document.h"
#include "platform/app/frame_wnd.h"
#include "platform/app/win_app.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                           const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass), m_pViewClass(pViewClass)
{
    // With no such resource m_strDocStrings stays empty: index 0 then yields an empty part, and
    // every later index returns FALSE.
    if (auto text = platform::LoadStringResource(nIDResource)) m_strDocStrings = std::string(*text);
}

BOOL CDocTemplate::GetDocString(std::string& rString, DocStringIndex index) const
{
    std::size_t start = 0;
    // Skips index newlines. For "Title\nDoc\n" and docName, start moves past the newline at 5 to
    // 6, and the part runs to the newline at 9, giving "Doc". The last part needs no newline after
    // it, because the npos length takes the rest.
    for (int i = 0; i < index; ++i) {
        start = m_strDocStrings.find('\n', start);
        if (start == std::string::npos) {
            rString.clear();
            return FALSE;
        }
        ++start;
    }
    rString = m_strDocStrings.substr(start, m_strDocStrings.find('\n', start) - start);
    return TRUE;
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = nullptr; }

void CDocTemplate::CloseAllDocuments(BOOL)
{
    if (CDocument* document = OnlyDocument()) document->OnCloseDocument();
}

BOOL CDocTemplate::SaveAllModified()
{
    CDocument* document = OnlyDocument();
    return document == nullptr || document->SaveModified();
}

void CDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    std::string title;
    if (!GetDocString(title, docName) || title.empty()) title = "Untitled";
    pDocument->SetTitle(title.c_str());
}

CDocument* CDocTemplate::CreateNewDocument()
{
    // A class record that creates something other than a CDocument has its object deleted and
    // yields null, as the frame does below.
    CObject* object = m_pDocClass->CreateObject();
    auto* document = dynamic_cast<CDocument*>(object);
    if (document == nullptr) {
        delete object;
        return nullptr;
    }
    AddDocument(document);
    return document;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd*)
{
    CCreateContext context;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewDocTemplate = this;
    CObject* object = m_pFrameClass->CreateObject();
    auto* frame = dynamic_cast<CFrameWnd*>(object);
    if (frame == nullptr) {
        delete object;
        return nullptr;
    }
    // A frame that fails to come up has deleted itself.
    if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context)) {
        return nullptr;
    }
    return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, const CRuntimeClass* pDocClass,
                                       const CRuntimeClass* pFrameClass, const CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
    // m_pOnlyDoc is cleared before the delete because the document's destructor still calls
    // RemoveDocument on this template. That call then only detaches the document.
    if (m_pOnlyDoc != nullptr) {
        CDocument* document = m_pOnlyDoc;
        m_pOnlyDoc = nullptr;
        delete document;
    }
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    // Only the latest document is tracked, and OpenDocumentFile creates none while one is.
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Removing a document other than the tracked one leaves m_pOnlyDoc as it is.
    if (m_pOnlyDoc == pDoc) m_pOnlyDoc = nullptr;
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCSTR, BOOL bMakeVisible)
{
    // One document at a time: a second new document is not supported
    // beyond the first; the first is what the program works with.
    if (m_pOnlyDoc != nullptr) return nullptr;
    CDocument* document = CreateNewDocument();
    if (document == nullptr) return nullptr;
    // A view that joined the document and then failed would close it as its
    // last view; it is deleted here, once, instead.
    BOOL autoDelete = document->m_bAutoDelete;
    document->m_bAutoDelete = FALSE;
    CFrameWnd* frame = CreateNewFrame(document, nullptr);
    // The flag is restored once the frame stands, so from here on the document closes with its
    // last view.
    document->m_bAutoDelete = autoDelete;
    if (frame == nullptr) {
        delete document;
        return nullptr;
    }
    CWinApp* app = GetApp();
    if (app != nullptr && app->m_pMainWnd == nullptr) app->m_pMainWnd = frame;
    // SetTitle refreshes the caption of each frame whose view is already attached to the document,
    // so the title is set only once the frame exists.
    SetDefaultTitle(document);
    if (!document->OnNewDocument()) {
        // This path destroys only the frame. When the document's views leave it with m_bAutoDelete
        // set, RemoveView closes the document.
        frame->DestroyWindow();
        return nullptr;
    }
    InitialUpdateFrame(frame, document, bMakeVisible);
    return document;
}
