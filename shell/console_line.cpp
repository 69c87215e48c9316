#include "shell/console_line.h"

#include <cstdint>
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
    const size_t nSize = std::strlen(pszText) + 1;
    if (IsOwnText(pszText)) {
        // The reallocation may free the block the source lies in, so the
        // text is moved to its start first; the block then only shrinks,
        // and should even that fail, the larger block holds the text.
        std::memmove(m_pszText, pszText, nSize);
        if (char* pszStorage = static_cast<char*>(std::realloc(m_pszText, nSize))) m_pszText = pszStorage;
        return true;
    }
    char* pszStorage = static_cast<char*>(std::realloc(m_pszText, nSize));
    if (!pszStorage) return false;
    std::memcpy(pszStorage, pszText, nSize);
    m_pszText = pszStorage;
    return true;
}

bool CConsoleLine::IsOwnText(const char* pszText) const {
    if (!m_pszText) return false;
    const auto nText = reinterpret_cast<std::uintptr_t>(pszText);
    const auto nStart = reinterpret_cast<std::uintptr_t>(m_pszText);
    return nText >= nStart && nText <= nStart + std::strlen(m_pszText);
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
