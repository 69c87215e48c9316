// System metrics and colours: fixed values, those of a classic Windows
// desktop at 96 dots per inch.
#pragma once

#include "platform/core/win_types.h"

int GetSystemMetrics(int index);
COLORREF GetSysColor(int index);
