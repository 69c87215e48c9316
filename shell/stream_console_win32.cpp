// The stream console's Windows side: reads from the input's system handle,
// and the console's Ctrl+C, which the system delivers on a thread of its
// own, cancels the wait of the thread that reads.
#ifdef _WIN32

#include "shell/stream_console.h"

#include <io.h>
// The base API (handles, threads, the console), not the window system:
// that is the backend's.
#include <windef.h>
#include <winbase.h>
#include <wingdi.h>  // only because the console header names font records
#include <wincon.h>

#include <atomic>

namespace {

std::atomic<bool> g_bInterruptPending{false};
std::atomic<bool> g_bWaiting{false};
HANDLE g_hReadingThread = nullptr;

constexpr DWORD CANCEL_RETRY_MS = 10;
constexpr int CANCEL_ATTEMPTS = 300;

// A Ctrl+C may come just before the reader begins its wait, when there is
// no wait yet to cancel; so the handler keeps cancelling until the reader
// has taken the interrupt, for a few seconds at most. It is the only place
// that waits on time, and only while an interrupt is undelivered.
BOOL WINAPI OnControl(DWORD dwType) {
    if (dwType != CTRL_C_EVENT && dwType != CTRL_BREAK_EVENT) return FALSE;
    g_bInterruptPending = true;
    for (int attempt = 0; attempt < CANCEL_ATTEMPTS && g_bInterruptPending; ++attempt) {
        if (g_bWaiting) CancelSynchronousIo(g_hReadingThread);
        Sleep(CANCEL_RETRY_MS);
    }
    return TRUE;
}

}  // namespace

CStreamConsole::CStreamConsole(int nInputFd, std::FILE* pOutput, std::FILE* pPromptOutput)
    : m_nInputFd(nInputFd),
      m_pOutput(pOutput),
      m_pPromptOutput(pPromptOutput),
      m_bOutputTerminal(pOutput != nullptr && _fileno(pOutput) >= 0 && _isatty(_fileno(pOutput))) {
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(),
                    &g_hReadingThread, 0, FALSE, DUPLICATE_SAME_ACCESS);
    g_bInterruptPending = false;
    SetConsoleCtrlHandler(OnControl, TRUE);
}

CStreamConsole::~CStreamConsole() {
    EndOpenLine();
    SetConsoleCtrlHandler(OnControl, FALSE);
    if (g_hReadingThread) CloseHandle(g_hReadingThread);
    g_hReadingThread = nullptr;
}

CStreamConsole::ReadResult CStreamConsole::ReadByte(char& chByte, bool bInterruptible) {
    const HANDLE hInput = reinterpret_cast<HANDLE>(_get_osfhandle(m_nInputFd));
    for (;;) {
        if (bInterruptible && g_bInterruptPending.exchange(false)) return ReadResult::Interrupted;
        DWORD nRead = 0;
        g_bWaiting = bInterruptible;
        const BOOL bRead = ReadFile(hInput, &chByte, 1, &nRead, nullptr);
        const DWORD dwError = bRead ? ERROR_SUCCESS : GetLastError();
        g_bWaiting = false;
        if (bRead && nRead == 1) return ReadResult::Byte;
        // A wait that the interrupt ended, or a console read that Ctrl+C
        // cut short: the interrupt decides, not the empty read.
        if (bInterruptible && g_bInterruptPending) continue;
        if (dwError == ERROR_OPERATION_ABORTED) continue;
        return ReadResult::EndOfInput;
    }
}

#endif
