#include "shell/console_line.h"

#include <cstdlib>
#include <cstring>

CConsoleLine::CConsoleLine(const char* pszText) { SetText(pszText); }

CConsoleLine::~CConsoleLine() {
    m_pOlder = nullptr;
    m_pNewer = nullptr;
    std::free(m_pszText);
    m_pszText = nullptr;
}

bool CConsoleLine::SetText(const char* pszText) {
    if (pszText == m_pszText) return m_pszText != nullptr;
    const size_t nSize = std::strlen(pszText) + 1;
    char* pszStorage = static_cast<char*>(std::realloc(m_pszText, nSize));
    if (!pszStorage) return false;
    std::memcpy(pszStorage, pszText, nSize);
    m_pszText = pszStorage;
    return true;
}

CConsoleLine* CConsoleLine::LinkNewer(CConsoleLine* pLine) {
    pLine->m_pOlder = this;
    m_pNewer = pLine;
    return pLine;
}

void CConsoleLine::DropOlder() {
    CConsoleLine* pOlder = m_pOlder;
    m_pOlder = nullptr;
    delete pOlder;
}
