// The shapes of a program's resources (menus, accelerator tables, strings)
// and the table that holds them by id. The program hands its table to the
// application object (CWinApp::SetResources), which looks them up by id as a
// Windows program finds them in its module.
#pragma once

#include <cstdint>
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

// One picture of an icon: width x height pixels, row by row from the top
// left, each 0xAARRGGBB (not premultiplied). An icon has a picture for each
// of a few sizes.
struct IconImage {
    int width;
    int height;
    std::span<const std::uint32_t> pixels;
};

struct MenuResource {
    UINT id;
    MenuTemplate menu;
};

struct AcceleratorResource {
    UINT id;
    std::span<const ACCEL> table;
};

struct StringResource {
    UINT id;
    std::string_view text;
};

struct IconResource {
    UINT id;
    std::span<const IconImage> images;
};

struct ResourceTable {
    std::span<const MenuResource> menus;
    std::span<const AcceleratorResource> accelerators;
    std::span<const StringResource> strings;
    std::span<const IconResource> icons;

    // Null, an empty table or nothing when the id has none.
    const MenuTemplate* Menu(UINT id) const
    {
        for (const MenuResource& r : menus)
            if (r.id == id) return &r.menu;
        return nullptr;
    }
    std::span<const ACCEL> Accelerators(UINT id) const
    {
        for (const AcceleratorResource& r : accelerators)
            if (r.id == id) return r.table;
        return {};
    }
    std::optional<std::string_view> String(UINT id) const
    {
        for (const StringResource& r : strings)
            if (r.id == id) return r.text;
        return std::nullopt;
    }
    std::span<const IconImage> Icon(UINT id) const
    {
        for (const IconResource& r : icons)
            if (r.id == id) return r.images;
        return {};
    }
};

}  // namespace platform
