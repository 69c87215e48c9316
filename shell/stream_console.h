// The console without a window: lines go to an output stream, answers come
// from an input descriptor (standard output and standard input in the
// program). Used where there is no display or where HALVARD_UI=stream asks
// for it.
#pragma once

#include <csignal>
#include <cstdio>
#include <string>

#include "shell/console_service.h"

class CStreamConsole : public CConsoleService {
public:
    // Takes over SIGINT (on Windows, the console's Ctrl+C) while it exists: Ctrl+C is the console's interrupt,
    // as in the window. One pressed while no read waits ends the next read,
    // the way a key waits in the window's queue. SIGPIPE is ignored: an
    // output whose reader has gone is a console that has gone away, and the
    // program goes on without it.
    // On a terminal, lines are shown without their trailing blanks and a
    // line's end waits for the next line, so that an answer is typed after
    // the line that asks for it. When the input is a terminal and the
    // output is not, that line goes to pPromptOutput as well before a read.
    CStreamConsole(int nInputFd, std::FILE* pOutput, std::FILE* pPromptOutput = stderr);
    ~CStreamConsole() override;
    CStreamConsole(const CStreamConsole&) = delete;
    CStreamConsole& operator=(const CStreamConsole&) = delete;

    // Prints the text as one output line.
    void WriteLine(const char* pszText) override;
    // Prints the prompt when the input is a terminal, then reads one line,
    // keeping its first 254 characters. The end of the input ends the
    // process with status 0, as closing the window does.
    int ReadLine(char* pszBuffer) override;
    void SetPrompt(const char* pszText) override;

private:
    enum class ReadResult { Byte, Interrupted, EndOfInput };
#ifdef _WIN32
    // When interruptible, a Ctrl+C ends the wait (stream_console_win32.cpp).
    ReadResult ReadByte(char& chByte, bool bInterruptible);
#else
    // With a wait mask, SIGINT is let through during the wait and ends it.
    ReadResult ReadByte(char& chByte, const sigset_t* pWaitMask);
#endif
    // Writes to the output unless it has gone away.
    void Print(const std::string& strText);
    // Ends a terminal line whose line end is still to come.
    void EndOpenLine();

    int m_nInputFd;
    std::FILE* m_pOutput;
    std::FILE* m_pPromptOutput;
    bool m_bOutputTerminal;
    bool m_bLineOpen = false;  // a terminal line shown without its line end yet
    std::string m_strLastLine;  // the last line written, without trailing blanks
    std::string m_strPrompt;
    bool m_bOutputGone = false;
#ifndef _WIN32
    struct sigaction m_saPreviousInterrupt {};
    struct sigaction m_saPreviousPipe {};
#endif
};
