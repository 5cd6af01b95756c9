// SPDX-License-Identifier: MIT
// The program's resources: the menu, the two dialogs and the icon, bound to
// the module the way a resource compiler would.
#include "resources/resources.h"

#include "platform/win16.h"
#include "resources/commandids.h"

namespace {

// Items stand flat in reading order: a MF_POPUP item is followed at once by its own items, and
// MF_END marks the last item of a level. Help carries both flags, so its items up to About The
// Game are read first, then the top level ends. Without an MF_END a reader such as PrintLevel
// would run into the next menu or past the array.
const MENUITEMTEMPLATE mainMenu[] = {
    {MF_POPUP, 0, "&Game"},
    {0, IDM_NEXT, "&Next"},
    {0, IDM_PREV, "&Prev"},
    {MF_SEPARATOR, 0, nullptr},
    {0, IDM_CHOOSEPUZZLE, "C&hoose Puzzle..."},
    {MF_SEPARATOR, 0, nullptr},
    {0, IDM_PLAYSET, "Play &Another Set..."},
    {0, IDM_OPENPLAYBYNAME, "&Open Set..."},
    {0, IDM_OPENPLAY, "&Reopen Set"},
    {0, IDM_CLOSEPLAY, "C&lose Set"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_EXIT, "E&xit"},
    {MF_POPUP, 0, "&View"},
    {MF_END, IDM_BORDER, "&Border"},
    {MF_POPUP, 0, "&Puzzle"},
    {MF_END, IDM_SOLVE, "&Solve"},
    {MF_POPUP, 0, "&Configure"},
    {0, IDM_INITIAL, "&Initial"},
    {MF_END, IDM_GROUPMOVE, "&Group Move"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {0, IDM_CONTENTS, "&Contents"},
    {MF_SEPARATOR, 0, nullptr},
    {0, IDM_SUPPORT, "&Support"},
    {0, IDM_OMBUDSMAN, "&Ombudsman"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_ABOUT, "&About The Game"},
};

// The editor's menu, which window creation puts before Help: the commands
// that make and change puzzle set files.
const MENUITEMTEMPLATE editorMenu[] = {
    {MF_POPUP | MF_END, 0, "&Editor"},
    {0, IDM_NEWEDIT, "&New Edit File..."},
    {0, IDM_OPENEDIT, "&Open Edit File..."},
    {0, IDM_CLOSEEDIT, "&Close Edit File"},
    {MF_SEPARATOR, 0, nullptr},
    {0, IDM_WRITERECORD, "&Write Record"},
    {0, IDM_NEXTRECORD, "Ne&xt Record"},
    {0, IDM_PREVRECORD, "&Previous Record"},
    {0, IDM_REWRITERECORD, "&Rewrite Record"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_END, IDM_APPEND, "&Append File..."},
};

// The icon item's text, iconb, is a resource name and not words to show, which is why PrintDialog
// skips SS_ICON items. The OK button is centred: 64 plus half of 32 is 80, half the box's width of
// 160.
const DLGITEMTEMPLATE aboutItems[] = {
    {"STATIC", "Tanglewisp 1.1", -1, SS_CENTER | WS_GROUP, 0, 12, 160, 8},
    {"STATIC", "iconb", -1, SS_ICON, 8, 8, 0, 0},
    {"STATIC", "Shape game for Microsoft Windows", -1, SS_CENTER | WS_GROUP, 0, 36, 160, 8},
    {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 64, 72, 32, 14},
};

// The 4 is the length of aboutItems, kept by hand; PrintDialog reads that many items, so change
// both together.
const DLGTEMPLATE aboutBox = {WS_POPUP | WS_DLGFRAME, 20, 20, 160, 90, 4, aboutItems};

// The bitmaps take the upper part of the logo; the notice sits below them.
const DLGITEMTEMPLATE logoItems[] = {
    {"STATIC", "Seven pieces, one silhouette:", -1, SS_CENTER, 10, 104, 220, 8},
    {"STATIC", "cover it, and the puzzle is solved.", -1, SS_CENTER, 10, 114, 220, 8},
    {"STATIC", "Drag to move, press near an edge to flip,", -1, SS_CENTER, 10, 132, 220, 8},
    {"STATIC", "double-click and drag sideways to turn.", -1, SS_CENTER, 10, 142, 220, 8},
    {"STATIC", "Tanglewisp 1.1, by the Tanglewisp developers.", -1, SS_CENTER, 10, 162, 220, 8},
    {"STATIC", "Free to play, copy and share.", -1, SS_CENTER, 10, 174, 220, 8},
    {"BUTTON", "Continue", 0, BS_PUSHBUTTON | WS_TABSTOP, 70, 200, 100, 14},
};

// The 7 must match the length of logoItems. The button ends at 200 + 14 = 214, within the height
// of 225.
const DLGTEMPLATE logoBox = {WS_POPUP | WS_DLGFRAME, 10, 0, 240, 225, 7, logoItems};

}  // namespace

// The type decides how the untyped data pointer is cast: a menu gives its first item, a dialog its
// template. Readers stop at the entry of type 0, so it must stay last.
const RESOURCE programResources[] = {
    {RT_MENU, "TGWMAIN", mainMenu}, {RT_MENU, "TGWEDIT", editorMenu}, {RT_DIALOG, "ABOUTBOX", &aboutBox},
    {RT_DIALOG, "LOGO", &logoBox},  {RT_ICON, "ICONB", &iconImage},   {0, nullptr, nullptr},
};
