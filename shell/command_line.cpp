#include "shell/command_line.h"

#include <cstring>

namespace {

constexpr char QUOTE_MARK = 1;
constexpr char BLANK_MARK = 2;

}  // namespace

void protect_quotes(int nMode, char* pszText) {
    if (nMode == PROTECT_MARK) {
        bool bQuoted = false;
        for (char* p = pszText; *p; ++p) {
            if (*p == '"') {
                *p = QUOTE_MARK;
                bQuoted = !bQuoted;
            } else if (bQuoted && *p == ' ') {
                *p = BLANK_MARK;
            }
        }
    } else if (nMode == PROTECT_RESTORE) {
        // The result is never longer than the text, so it is built in place.
        char* pOut = pszText;
        for (const char* p = pszText; *p; ++p) {
            if (*p == BLANK_MARK)
                *pOut++ = ' ';
            else if (*p != QUOTE_MARK)
                *pOut++ = *p;
        }
        *pOut = '\0';
    }
}

std::string JoinArguments(int argc, const char* const* argv) {
    std::string strLine;
    for (int k = 1; k < argc; ++k) {
        if (k > 1) strLine += ' ';
        // Quotes of the argument itself open and close stretches when the
        // line is split; a blank outside them opens one more, and a stretch
        // still open at the end is closed, so that the next blank separates.
        const char* psz = argv[k];
        bool bQuoted = *psz == '\0' || std::strchr(psz, ' ') != nullptr;
        if (bQuoted) strLine += '"';
        for (; *psz; ++psz) {
            if (*psz == '"') {
                bQuoted = !bQuoted;
            } else if (*psz == ' ' && !bQuoted) {
                strLine += '"';
                bQuoted = true;
            }
            strLine += *psz;
        }
        if (bQuoted) strLine += '"';
    }
    return strLine;
}

CArgumentVector::CArgumentVector(const char* pszCommandLine) {
    m_strings.emplace_back("Melbrook");

    char szBuffer[MAX_COMMAND_LINE + 1];
    const size_t nLength = strnlen(pszCommandLine, MAX_COMMAND_LINE);
    std::memcpy(szBuffer, pszCommandLine, nLength);
    szBuffer[nLength] = '\0';
    protect_quotes(PROTECT_MARK, szBuffer);

    // Only the blank separates: a tab stays inside its argument.
    char* pszState = nullptr;
    for (char* pszToken = strtok_r(szBuffer, " ", &pszState); pszToken;
         pszToken = strtok_r(nullptr, " ", &pszState)) {
        protect_quotes(PROTECT_RESTORE, pszToken);
        m_strings.emplace_back(pszToken);
    }

    for (std::string& strArgument : m_strings) m_values.push_back(strArgument.data());
    m_values.push_back(nullptr);
}
