// One line of console output, a link in the console document's chain from
// the oldest line to the newest.
#pragma once

#include "platform/core/cmd_target.h"

class CConsoleLine : public CObject {
public:
    // Leaves GetText() null when there was no memory for the text.
    explicit CConsoleLine(const char* pszText);
    ~CConsoleLine() override;
    CConsoleLine(const CConsoleLine&) = delete;
    CConsoleLine& operator=(const CConsoleLine&) = delete;

    // Makes the storage exactly the text's length plus its terminator and
    // copies the text, which may be (part of) the line's own. Without memory
    // for it the old text stays and the result is false.
    bool SetText(const char* pszText);
    const char* GetText() const { return m_pszText; }

    // Chains pLine after this one and returns it.
    CConsoleLine* LinkNewer(CConsoleLine* pLine);
    // Unlinks the older neighbour and deletes it; the only way a line ever
    // deletes another.
    void DropOlder();

    CConsoleLine* GetOlder() const { return m_pOlder; }
    CConsoleLine* GetNewer() const { return m_pNewer; }

private:
    // Whether pszText lies within the line's own text.
    bool IsOwnText(const char* pszText) const;

    char* m_pszText = nullptr;
    CConsoleLine* m_pOlder = nullptr;
    CConsoleLine* m_pNewer = nullptr;
};
