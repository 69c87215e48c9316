#include "resources/resource.h"

#include <array>

#include "platform/core/resource_types.h"
#include "platform/core/win_constants.h"

namespace {

using platform::MenuItemTemplate;
using platform::MenuTemplate;
using platform::PopupTemplate;

constexpr std::array<MenuItemTemplate, 1> kFileItems{{{"&Quit", ID_FILE_QUIT}}};
constexpr std::array<MenuItemTemplate, 1> kViewItems{{{"&Clear Buffer", ID_VIEW_CLEAR_BUFFER}}};
constexpr std::array<PopupTemplate, 2> kPopups{{{"&File", kFileItems}, {"&View", kViewItems}}};
constexpr MenuTemplate kMainMenu{kPopups};

// The framework's standard editing keys; only Ctrl+C and Ctrl+Ins (the
// interrupt) and Ctrl+S (save) have a handler that acts.
constexpr BYTE V = FVIRTKEY | FNOINVERT;
constexpr std::array<ACCEL, 13> kMainAccelerators{{
    {V | FCONTROL, 'N', ID_FILE_NEW},
    {V | FCONTROL, 'O', ID_FILE_OPEN},
    {V | FCONTROL, 'S', ID_FILE_SAVE},
    {V | FCONTROL, 'Z', ID_EDIT_UNDO},
    {V | FCONTROL, 'X', ID_EDIT_CUT},
    {V | FCONTROL, 'C', ID_EDIT_COPY},
    {V | FCONTROL, 'V', ID_EDIT_PASTE},
    {V | FALT, VK_BACK, ID_EDIT_UNDO},
    {V | FSHIFT, VK_DELETE, ID_EDIT_CUT},
    {V | FCONTROL, VK_INSERT, ID_EDIT_COPY},
    {V | FSHIFT, VK_INSERT, ID_EDIT_PASTE},
    {V, VK_F6, ID_NEXT_PANE},
    {V | FSHIFT, VK_F6, ID_PREV_PANE},
}};

// The frame title is the part before the first newline.
constexpr std::string_view kMainTitle = "Vantor";

}  // namespace

namespace platform {

const MenuTemplate* LoadMenuResource(UINT id) { return id == IDR_MAINFRAME ? &kMainMenu : nullptr; }

std::span<const ACCEL> LoadAcceleratorResource(UINT id)
{
    return id == IDR_MAINFRAME ? std::span<const ACCEL>(kMainAccelerators) : std::span<const ACCEL>();
}

std::optional<std::string_view> LoadStringResource(UINT id)
{
    if (id == IDR_MAINFRAME) return kMainTitle;
    return std::nullopt;
}

}  // namespace platform
