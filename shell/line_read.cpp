#include "shell/line_read.h"

int g_bReading = 0;
char* g_pszReadBuffer = nullptr;
int g_bPollOnly = 0;
int g_bReadInterrupted = 0;
int g_bReadQuit = 0;
