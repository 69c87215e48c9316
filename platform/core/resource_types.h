// The shapes of the resources a program links in (menu, accelerator table,
// strings), and the look-up the framework uses to find them by id, as a
// Windows program finds them in its module. The program's own resources/
// library defines the look-up.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/core/win_types.h"

// One accelerator: flags (FVIRTKEY, FSHIFT, FCONTROL, FALT), key, command.
struct ACCEL {
    BYTE fVirt;
    WORD key;
    WORD cmd;
};

namespace platform {

// Texts mark the mnemonic letter with '&'.
struct MenuItemTemplate {
    std::string_view text;
    UINT id;
};

struct PopupTemplate {
    std::string_view text;
    std::span<const MenuItemTemplate> items;
};

struct MenuTemplate {
    std::span<const PopupTemplate> popups;
};

const MenuTemplate* LoadMenuResource(UINT id);
std::span<const ACCEL> LoadAcceleratorResource(UINT id);
std::optional<std::string_view> LoadStringResource(UINT id);

}  // namespace platform
