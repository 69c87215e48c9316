#include "resources/resources.h"

#include <array>
#include <cstdint>

#include "platform/core/win_constants.h"
#include "resources/resource.h"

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

// kMainIcon: the icon's pictures, drawn from wdornik.svg at build time.
#include "icon_pixels.inc"

constexpr std::array<platform::MenuResource, 1> kMenus{{{IDR_MAINFRAME, kMainMenu}}};
constexpr std::array<platform::AcceleratorResource, 1> kAccelerators{{{IDR_MAINFRAME, kMainAccelerators}}};
constexpr std::array<platform::StringResource, 1> kStrings{{{IDR_MAINFRAME, kMainTitle}}};
constexpr std::array<platform::IconResource, 1> kIcons{{{IDR_MAINFRAME, kMainIcon}}};
constexpr platform::ResourceTable kTable{kMenus, kAccelerators, kStrings, kIcons};

}  // namespace

const platform::ResourceTable& ProgramResources() { return kTable; }
