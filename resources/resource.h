// Resource and command ids of the program.
#pragma once

// The menu, the accelerator table and the title string.
#define IDR_MAINFRAME 2

#define ID_FILE_QUIT 32768
#define ID_VIEW_CLEAR_BUFFER 32769
