// The state of the modal line read, shared by the application's message
// wait, the console view's key and command handlers and the console calls.
// Handlers run re-entrantly inside the wait and reach it only through these
// flags; there is one thread and nothing is locked.
#pragma once

// 1 while a line read is in progress: typing is accepted only then, and the
// commit of a line clears it, which ends the wait.
extern int g_bReading;
// Where the committed line goes; null outside a read.
extern char* g_pszReadBuffer;
// 1 asks the next WaitForInput to dispatch what is pending and return.
extern int g_bPollOnly;
// Set by the interrupt command (Ctrl+C, Ctrl+Ins) and by File > Quit;
// cleared when a read starts waiting.
extern int g_bReadInterrupted;
extern int g_bReadQuit;

// What an answer may hold, typed into the window or read from a stream:
// printable characters (no control codes), stored as the host stores text.
// Appends the character `code` to the answer of nLength bytes when it is one
// and fits in nCapacity bytes; returns the new length. The answer is not
// terminated.
int AppendAnswerCharacter(char* pszAnswer, int nLength, int nCapacity, unsigned int code);
