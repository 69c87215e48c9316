// Accelerator tables: a key-down that matches an entry becomes WM_COMMAND.
#pragma once

#include <span>

#include "platform/core/resource_types.h"

// Sends WM_COMMAND (high word 1: from an accelerator) to hwnd when msg is
// a key-down that matches an entry of table with exactly the modifiers the
// entry names; nonzero when it did. The key-down is then spent: it is not
// translated into a character.
int TranslateAccelerator(HWND hwnd, std::span<const ACCEL> table, const MSG* msg);
