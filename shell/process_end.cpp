/*
 * Keeps one optional status hook; EndProcess passes 0 through it, then calls exit.
 */
#include "shell/process_end.h"

#include <cstdlib>

namespace {
ProcessEndFunction s_pfnEnd = nullptr;
}

void SetProcessEnd(ProcessEndFunction pfnEnd) { s_pfnEnd = pfnEnd; }

int ProcessEndStatus(int nStatus) { return s_pfnEnd ? s_pfnEnd(nStatus) : nStatus; }

void EndProcess() { std::exit(ProcessEndStatus(0)); }
