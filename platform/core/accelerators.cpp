/*
 * Turns a key message into a command by scanning an accelerator table: Matches tests one entry
 * against the message, and TranslateAccelerator sends the first matching entry's command to the
 * window and reports that it did.
 */
#include "platform/core/accelerators.h"

#include "platform/core/message_queue.h"
#include "platform/core/win_constants.h"

namespace {

bool Matches(const ACCEL& entry, const MSG& msg)
{
    bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
    bool charMessage = msg.message == WM_CHAR || msg.message == WM_SYSCHAR;
    if (entry.fVirt & FVIRTKEY) {
        // A virtual-key entry needs exactly the modifiers it names, so holding Shift with Ctrl+F5
        // does not match an entry for Ctrl+F5.
        if (!keyDown || entry.key != msg.wParam) return false;
        bool shift = (msg.keyState & MK_SHIFT) != 0;
        bool ctrl = (msg.keyState & MK_CONTROL) != 0;
        bool alt = (msg.keyState & MK_ALT) != 0;
        return shift == ((entry.fVirt & FSHIFT) != 0) && ctrl == ((entry.fVirt & FCONTROL) != 0) &&
               alt == ((entry.fVirt & FALT) != 0);
    }
    // A character entry matches the character itself, Alt as the entry says.
    bool alt = (msg.lParam & (LPARAM{1} << 29)) != 0;
    return charMessage && entry.key == msg.wParam && alt == ((entry.fVirt & FALT) != 0);
}

}  // namespace

int TranslateAccelerator(HWND hwnd, std::span<const ACCEL> table, const MSG* msg)
{
    // Table order decides between entries that match the same key.
    for (const ACCEL& entry : table) {
        if (Matches(entry, *msg)) {
            SendMessage(hwnd, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
            return 1;
        }
    }
    return 0;
}
