/*
 * Holds the flags shared during a modal line read, and decides which characters an answer accepts.
 */
#include "shell/line_read.h"

#include <cstring>
#include <string>

#include "platform/core/host_text.h"

int g_bReading = 0;
char* g_pszReadBuffer = nullptr;
int g_bPollOnly = 0;
int g_bReadInterrupted = 0;
int g_bReadQuit = 0;

int AppendAnswerCharacter(char* pszAnswer, int nLength, int nCapacity, unsigned int code) {
    // A code that is not printable gets no bytes. A multi-byte character is added whole or not at
    // all.
    const std::string strBytes = platform::IsPrintableHostCharacter(code) ? platform::EncodeHostCharacter(code) : std::string();
    const int nSize = static_cast<int>(strBytes.size());
    // A full line takes no more characters, like any other ignored code.
    if (nSize == 0 || nLength + nSize > nCapacity) return nLength;
    std::memcpy(pszAnswer + nLength, strBytes.data(), strBytes.size());
    return nLength + nSize;
}
