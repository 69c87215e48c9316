#include "shell/stream_console.h"

#ifdef _WIN32
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/core/host_text.h"
#include "shell/console_calls.h"
#include "shell/line_read.h"
#include "shell/process_end.h"

namespace {

constexpr size_t MAX_PROMPT_LENGTH = 100;

}  // namespace

// The interrupt's POSIX side; stream_console_win32.cpp has the Windows one.
#ifndef _WIN32
namespace {

volatile std::sig_atomic_t g_bInterruptPending = 0;

extern "C" void OnInterrupt(int) { g_bInterruptPending = 1; }

// Keeps SIGINT blocked while a read runs. The read lets it through only
// inside its wait, so a Ctrl+C can never land between the test of the flag
// and the wait and leave the wait hanging.
class CInterruptBlock {
public:
    CInterruptBlock() {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGINT);
        pthread_sigmask(SIG_BLOCK, &block, &m_previous);
    }
    ~CInterruptBlock() { pthread_sigmask(SIG_SETMASK, &m_previous, nullptr); }
    CInterruptBlock(const CInterruptBlock&) = delete;
    CInterruptBlock& operator=(const CInterruptBlock&) = delete;

    sigset_t WaitMask() const {
        sigset_t mask = m_previous;
        sigdelset(&mask, SIGINT);
        return mask;
    }

private:
    sigset_t m_previous;
};

}  // namespace

CStreamConsole::CStreamConsole(int nInputFd, std::FILE* pOutput, std::FILE* pPromptOutput)
    : m_nInputFd(nInputFd),
      m_pOutput(pOutput),
      m_pPromptOutput(pPromptOutput),
      m_bOutputTerminal(pOutput != nullptr && fileno(pOutput) >= 0 && isatty(fileno(pOutput))) {
    struct sigaction interrupt {};
    interrupt.sa_handler = OnInterrupt;
    sigemptyset(&interrupt.sa_mask);
    interrupt.sa_flags = 0;  // no restart: the wait must wake up
    sigaction(SIGINT, &interrupt, &m_saPreviousInterrupt);
    g_bInterruptPending = 0;
    // A reader that has gone (a pipe into head, say) must not end the
    // process: the check and its log go on without the console.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGPIPE, &ignore, &m_saPreviousPipe);
}

CStreamConsole::~CStreamConsole() {
    EndOpenLine();
    sigaction(SIGPIPE, &m_saPreviousPipe, nullptr);
    sigaction(SIGINT, &m_saPreviousInterrupt, nullptr);
}
#endif

void CStreamConsole::WriteLine(const char* pszText) {
    // A console line is one row however it is made: line breaks inside it
    // (the library's diagnostics end with one) are shown as blanks, so that
    // each console line stays exactly one output line.
    std::string strLine;
    for (const char* p = pszText; *p; ++p) strLine += *p == '\n' || *p == '\r' ? ' ' : *p;
    // The program's lines are fixed-width fields: on a terminal their
    // trailing blanks would wrap a full-width line into an empty row.
    m_strLastLine = strLine.substr(0, strLine.find_last_not_of(' ') + 1);
    if (!m_bOutputTerminal) {
        Print(strLine + '\n');
        return;
    }
    // The line end waits for the next line, so that a line that asks for
    // an answer has the answer typed after it.
    Print((m_bLineOpen ? "\n" : "") + m_strLastLine);
    m_bLineOpen = true;
}

void CStreamConsole::EndOpenLine() {
    if (m_bLineOpen) Print("\n");
    m_bLineOpen = false;
}

void CStreamConsole::Print(const std::string& strText) {
    // Once a write has failed the console has gone away, as a closed window
    // has; nothing more is tried on it.
    if (m_bOutputGone) return;
    if (std::fwrite(strText.data(), 1, strText.size(), m_pOutput) != strText.size() ||
        std::fflush(m_pOutput) != 0)
        m_bOutputGone = true;
}

void CStreamConsole::SetPrompt(const char* pszText) {
    m_strPrompt.assign(pszText, platform::WholeCharacters(pszText, MAX_PROMPT_LENGTH));
}

int CStreamConsole::ReadLine(char* pszBuffer) {
    pszBuffer[0] = '\0';
    const bool bTerminal = isatty(m_nInputFd);
    if (bTerminal && m_bOutputTerminal) {
        Print(m_strPrompt);
    } else if (bTerminal) {
        // The output goes elsewhere (a file, say) while the user types at
        // the terminal: the line that asks, and the prompt, go to the
        // terminal too, so that the user does not wait in silence.
        std::fputs((m_strLastLine + m_strPrompt).c_str(), m_pPromptOutput);
        std::fflush(m_pPromptOutput);
    }

#ifndef _WIN32
    CInterruptBlock block;
    const sigset_t waitMask = block.WaitMask();
#endif
    // The line is taken whole first: whether it is UTF-8 or Latin-1 depends
    // on all of it. Past a length no answer needs, the rest is read and
    // dropped, never left over.
    constexpr size_t kLongestLine = 4 * CONSOLE_LINE_CAPACITY;
    std::string strLine;
    for (bool bBegun = false;; bBegun = true) {
        // Once a line has begun it is read to its end; an interrupt that
        // comes meanwhile stays pending for the next read.
        char chByte = 0;
#ifdef _WIN32
        const ReadResult result = ReadByte(chByte, !bBegun);
#else
        const ReadResult result = ReadByte(chByte, bBegun ? nullptr : &waitMask);
#endif
        if (result == ReadResult::Interrupted) {
            // Past the echoed ^C, on the terminal that shows it.
            if (bTerminal && m_bOutputTerminal) {
                Print("\n");
                m_bLineOpen = false;
            } else if (bTerminal) {
                std::fputc('\n', m_pPromptOutput);
                std::fflush(m_pPromptOutput);
            }
            return CONSOLE_READ_INTERRUPT;
        }
        if (result == ReadResult::EndOfInput) {
            if (!bBegun) {
                EndOpenLine();
                EndProcess();
            }
            break;  // a last line without its line end still counts
        }
        if (chByte == '\n') break;
        if (strLine.size() < kLongestLine) strLine += chByte;
    }
    // Answers prepared on Windows end in CR LF. In the window a carriage
    // return commits the line, so it is never part of an answer here either.
    if (!strLine.empty() && strLine.back() == '\r') strLine.pop_back();
    // The answer holds what typing the line into the window would leave.
    int nKept = 0;
    for (char32_t code : platform::HostCharacters(strLine))
        nKept = AppendAnswerCharacter(pszBuffer, nKept, CONSOLE_LINE_CAPACITY - 1, code);
    pszBuffer[nKept] = '\0';
    // The terminal echoed the Enter that ended the answer, and with it the
    // line that asked.
    if (bTerminal) m_bLineOpen = false;
    return CONSOLE_READ_LINE;
}

#ifndef _WIN32
CStreamConsole::ReadResult CStreamConsole::ReadByte(char& chByte, const sigset_t* pWaitMask) {
    for (;;) {
        if (pWaitMask && g_bInterruptPending) {
            g_bInterruptPending = 0;
            return ReadResult::Interrupted;
        }
        pollfd input{m_nInputFd, POLLIN, 0};
        if (ppoll(&input, 1, nullptr, pWaitMask) < 0) {
            if (errno == EINTR) continue;
            return ReadResult::EndOfInput;
        }
        const ssize_t nRead = read(m_nInputFd, &chByte, 1);
        if (nRead == 1) return ReadResult::Byte;
        if (nRead < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return ReadResult::EndOfInput;
    }
}
#endif
