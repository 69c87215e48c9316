// How the process ends once its console is done with it: closing the window
// or the end of standard input during a read ends it at once. The program
// decides the status (and may write what it keeps of the run on the way);
// without a decision of its own the status is 0.
#pragma once

// Called once, at the end, with the status that the console would give.
using ProcessEndFunction = int (*)(int nStatus);
void SetProcessEnd(ProcessEndFunction pfnEnd);

// The status the process ends with after a normal end of the console.
int ProcessEndStatus(int nStatus);

// Ends the process at once through the run-time's exit, so buffered files
// are flushed and exit handlers run.
[[noreturn]] void EndProcess();
