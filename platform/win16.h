// SPDX-License-Identifier: MIT
// The program's window of the machine: the Win16 names and behaviour the game
// relies on, and nothing more. Everything the game does with windows, drawing,
// files and memory goes through the calls declared here.
#pragma once

#include <cstddef>
#include <cstdint>

// ---- Basic types -----------------------------------------------------------

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using UINT = std::uint16_t;
using LONG = std::int32_t;
using WPARAM = std::uint16_t;  // 16 bits, as in the 16-bit interface
using LPARAM = std::int32_t;   // 32 bits
using LRESULT = std::int32_t;
using COLORREF = DWORD;
using ATOM = WORD;
using HFILE = int;

constexpr BOOL TRUE = 1;
constexpr BOOL FALSE = 0;
constexpr HFILE HFILE_ERROR = -1;

// Handles are opaque pointers; the GDI objects share one base so that
// SelectObject and DeleteObject take any of them; the layer derives its
// own records from these.
struct HGDIOBJ__ {
  virtual ~HGDIOBJ__() = default;
};
struct HRGN__ : HGDIOBJ__ {};
struct HBRUSH__ : HGDIOBJ__ {};
struct HWND__;
struct HDC__;
struct HMENU__;
struct HICON__;
struct HCURSOR__;
struct HINSTANCE__;
struct HGLOBAL__;

using HGDIOBJ = HGDIOBJ__*;
using HRGN = HRGN__*;
using HBRUSH = HBRUSH__*;
using HWND = HWND__*;
using HDC = HDC__*;
using HMENU = HMENU__*;
using HICON = HICON__*;
using HCURSOR = HCURSOR__*;
using HINSTANCE = HINSTANCE__*;
using HGLOBAL = HGLOBAL__*;

struct POINT {
  std::int16_t x;
  std::int16_t y;
};

struct RECT {
  std::int16_t left;
  std::int16_t top;
  std::int16_t right;
  std::int16_t bottom;
};

struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

using WindowProc = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using DLGPROC = BOOL (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASS {
  UINT style;
  WindowProc lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;
  const char* lpszMenuName;
  const char* lpszClassName;
};

struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
};

constexpr WORD LOWORD(DWORD value) {
  return static_cast<WORD>(value & 0xFFFF);
}
constexpr WORD HIWORD(DWORD value) {
  return static_cast<WORD>(value >> 16);
}
constexpr LPARAM MAKELPARAM(WORD low, WORD high) {
  return static_cast<LPARAM>(static_cast<DWORD>(low) | (static_cast<DWORD>(high) << 16));
}
constexpr COLORREF RGB(BYTE r, BYTE g, BYTE b) {
  return static_cast<COLORREF>(r) | (static_cast<COLORREF>(g) << 8) | (static_cast<COLORREF>(b) << 16);
}

// ---- Messages --------------------------------------------------------------

constexpr UINT WM_NULL = 0x0000;
constexpr UINT WM_CREATE = 0x0001;
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_SIZE = 0x0005;
constexpr UINT WM_PAINT = 0x000F;
constexpr UINT WM_CLOSE = 0x0010;
constexpr UINT WM_QUIT = 0x0012;
constexpr UINT WM_KEYDOWN = 0x0100;
constexpr UINT WM_KEYUP = 0x0101;
constexpr UINT WM_CHAR = 0x0102;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_INITMENUPOPUP = 0x0117;
constexpr UINT WM_MOUSEMOVE = 0x0200;
constexpr UINT WM_LBUTTONDOWN = 0x0201;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr UINT WM_LBUTTONDBLCLK = 0x0203;
constexpr UINT WM_RBUTTONDOWN = 0x0204;
constexpr UINT WM_RBUTTONUP = 0x0205;
constexpr UINT WM_RBUTTONDBLCLK = 0x0206;
// Later than Windows 3.1, which had no wheel. wParam is the wheel's travel as
// a signed 16-bit number, WHEEL_DELTA a notch, positive away from the user;
// lParam the pointer in client coordinates, as for the other mouse messages.
// (Windows puts the travel in wParam's high word and the keys in its low
// word, and screen coordinates in lParam; a 16-bit wParam holds only the
// travel.) A fine-grained wheel or a touchpad sends parts of a notch.
constexpr UINT WM_MOUSEWHEEL = 0x020A;
constexpr int WHEEL_DELTA = 120;

// Mouse key flags in wParam of mouse messages.
constexpr WPARAM MK_LBUTTON = 0x0001;
constexpr WPARAM MK_RBUTTON = 0x0002;

// Virtual keys.
constexpr WPARAM VK_RETURN = 0x0D;
constexpr WPARAM VK_ESCAPE = 0x1B;

// ---- Styles ----------------------------------------------------------------

constexpr UINT CS_VREDRAW = 0x0001;
constexpr UINT CS_HREDRAW = 0x0002;
constexpr UINT CS_DBLCLKS = 0x0008;

constexpr DWORD WS_OVERLAPPED = 0x00000000;
constexpr DWORD WS_POPUP = 0x80000000;
constexpr DWORD WS_CHILD = 0x40000000;
constexpr DWORD WS_VISIBLE = 0x10000000;
constexpr DWORD WS_DISABLED = 0x08000000;
constexpr DWORD WS_CAPTION = 0x00C00000;
constexpr DWORD WS_BORDER = 0x00800000;
constexpr DWORD WS_DLGFRAME = 0x00400000;
constexpr DWORD WS_SYSMENU = 0x00080000;
constexpr DWORD WS_THICKFRAME = 0x00040000;
constexpr DWORD WS_GROUP = 0x00020000;
constexpr DWORD WS_TABSTOP = 0x00010000;
constexpr DWORD WS_MINIMIZEBOX = 0x00020000;
constexpr DWORD WS_MAXIMIZEBOX = 0x00010000;
constexpr DWORD WS_OVERLAPPEDWINDOW =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

constexpr DWORD BS_PUSHBUTTON = 0x00000000;
constexpr DWORD BS_DEFPUSHBUTTON = 0x00000001;

constexpr DWORD SS_LEFT = 0x00000000;
constexpr DWORD SS_CENTER = 0x00000001;
constexpr DWORD SS_ICON = 0x00000003;

constexpr int CW_USEDEFAULT = static_cast<std::int16_t>(0x8000);

constexpr int SW_HIDE = 0;
constexpr int SW_SHOWNORMAL = 1;

// ---- Menus -----------------------------------------------------------------

constexpr UINT MF_ENABLED = 0x0000;
constexpr UINT MF_GRAYED = 0x0001;
constexpr UINT MF_DISABLED = 0x0002;
constexpr UINT MF_UNCHECKED = 0x0000;
constexpr UINT MF_CHECKED = 0x0008;
constexpr UINT MF_BYCOMMAND = 0x0000;
constexpr UINT MF_POPUP = 0x0010;
constexpr UINT MF_BYPOSITION = 0x0400;
constexpr UINT MF_END = 0x0080;
constexpr UINT MF_SEPARATOR = 0x0800;

// ---- Message boxes and beeps -----------------------------------------------

constexpr UINT MB_OK = 0x0000;
constexpr UINT MB_TYPEMASK = 0x000F;  // the buttons
constexpr UINT MB_ICONHAND = 0x0010;
constexpr UINT MB_ICONSTOP = MB_ICONHAND;
constexpr UINT MB_ICONEXCLAMATION = 0x0030;
constexpr UINT MB_ICONINFORMATION = 0x0040;
constexpr UINT MB_ICONMASK = 0x00F0;

constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// ---- GDI -------------------------------------------------------------------

constexpr int ALTERNATE = 1;
constexpr int WINDING = 2;

constexpr int WHITE_BRUSH = 0;
constexpr int BLACK_BRUSH = 4;

constexpr int COLORONCOLOR = 3;
constexpr UINT DIB_RGB_COLORS = 0;

// Results of region calls.
constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

// The layout of a BMP file and of a device-independent bitmap, as both are
// stored: little-endian, without padding. A BMP file starts with the file
// header; a DIB in memory starts with one of the two header forms, the
// colour table and, for SetDIBitsToDevice, the bits following. Readers take
// the fields byte by byte at the offsets these records give, since a header
// may lie at any alignment and the long form may be cut short after any field
// (its first field says how much of it there is).
#pragma pack(push, 1)
struct BITMAPFILEHEADER {
  WORD bfType;  // 'B', 'M'
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
struct BITMAPCOREHEADER {
  DWORD bcSize;  // 12
  WORD bcWidth;
  WORD bcHeight;
  WORD bcPlanes;
  WORD bcBitCount;
};
struct BITMAPINFOHEADER {
  DWORD biSize;  // 16 or more; usually 40
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
#pragma pack(pop)

static_assert(sizeof(BITMAPFILEHEADER) == 14 && offsetof(BITMAPFILEHEADER, bfSize) == 2 &&
              offsetof(BITMAPFILEHEADER, bfOffBits) == 10);
static_assert(sizeof(BITMAPCOREHEADER) == 12 && offsetof(BITMAPCOREHEADER, bcWidth) == 4 &&
              offsetof(BITMAPCOREHEADER, bcHeight) == 6 && offsetof(BITMAPCOREHEADER, bcBitCount) == 10);
static_assert(sizeof(BITMAPINFOHEADER) == 40 && offsetof(BITMAPINFOHEADER, biWidth) == 4 &&
              offsetof(BITMAPINFOHEADER, biHeight) == 8 && offsetof(BITMAPINFOHEADER, biBitCount) == 14 &&
              offsetof(BITMAPINFOHEADER, biCompression) == 16 && offsetof(BITMAPINFOHEADER, biClrUsed) == 32);

// SetDIBitsToDevice reads the header form from its first field.
struct BITMAPINFO;

// ---- Resources -------------------------------------------------------------

// A menu resource is a flat list of items as a resource compiler lays it out:
// MF_POPUP opens a submenu whose items follow, MF_END marks the last item of a
// level, MF_SEPARATOR items carry no text and no identifier.
struct MENUITEMTEMPLATE {
  UINT flags;
  UINT id;
  const char* text;
};

// One control of a dialog template; positions and sizes in dialog units.
struct DLGITEMTEMPLATE {
  const char* className;  // "BUTTON" or "STATIC"
  const char* text;       // for SS_ICON the name of an icon resource
  int id;                 // -1 for none
  DWORD style;
  std::int16_t x, y, cx, cy;
};

struct DLGTEMPLATE {
  DWORD style;
  std::int16_t x, y, cx, cy;
  int itemCount;
  const DLGITEMTEMPLATE* items;
};

// An icon: 32-bit 0xAARRGGBB pixels, rows top to bottom.
struct ICONIMAGE {
  int width;
  int height;
  const std::uint32_t* pixels;
};

constexpr int RT_ICON = 3;
constexpr int RT_MENU = 4;
constexpr int RT_DIALOG = 5;

struct RESOURCE {
  int type;          // RT_ICON, RT_MENU or RT_DIALOG
  const char* name;  // looked up without regard to case
  const void* data;  // ICONIMAGE, MENUITEMTEMPLATE[] or DLGTEMPLATE
};

// The program's resources, ended by an entry of type 0. The program links
// exactly one such table, as a resource compiler would bind it to the module.
extern const RESOURCE programResources[];

// ---- The open-file dialog --------------------------------------------------

constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_CREATEPROMPT = 0x00002000;

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  const char* lpstrFilter;
  char* lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  char* lpstrFile;
  DWORD nMaxFile;
  char* lpstrFileTitle;
  DWORD nMaxFileTitle;
  const char* lpstrInitialDir;
  const char* lpstrTitle;
  DWORD Flags;
  UINT nFileOffset;
  UINT nFileExtension;
  const char* lpstrDefExt;
  LPARAM lCustData;
  void* lpfnHook;
  const char* lpTemplateName;
};

// The longest path the platform accepts, terminating NUL included.
constexpr int MAX_PATH = 4096;

// ---- The help engine -------------------------------------------------------

constexpr UINT HELP_CONTEXT = 0x0001;
constexpr UINT HELP_QUIT = 0x0002;
constexpr UINT HELP_CONTENTS = 0x0003;

// ---- Files and global memory -----------------------------------------------

constexpr int OF_READ = 0x0000;
constexpr int OF_WRITE = 0x0001;
constexpr int OF_READWRITE = 0x0002;
constexpr int OF_SHARE_DENY_WRITE = 0x0020;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// ---- Calls -----------------------------------------------------------------
//
// Each group names the calls the game makes. Calls the game does not make
// (DestroyWindow, IsWindow, IsWindowVisible, IsWindowEnabled, GetClientRect,
// GetDlgItem, PostMessage, GetMenuState, _lwrite, _llseek, GlobalSize) serve
// only the layer and the tests and are declared in testing.h.
//
// Where a call departs from the system it imitates, the comment above it
// says so. A call given an argument it does not support goes on as the
// comment says and tells standard error once per run and per call.

// The program's entry, defined by the program and called by the platform.
// The command line is the process's arguments joined by spaces; nCmdShow is
// SW_SHOWNORMAL; there is never a previous instance.
int WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, const char* lpCmdLine, int nCmdShow);

// Texts. The game's: TranslateText. Windows keeps a program's texts in
// string tables it loads by number (LoadString); this layer keeps them in
// GNU gettext message catalogues and looks them up by the text itself.
// TranslateText answers the text in the user's language (LANGUAGE, LC_ALL,
// LC_MESSAGES, LANG, as gettext reads them, whether or not the system has
// that locale generated), in UTF-8, valid as long as the program runs; the
// text itself under the C or an English locale, for a language without a
// catalogue, an unreadable catalogue, a text the catalogue lacks, and for a
// translation of a printf format whose conversions differ from the text's.
// The texts of menu and dialog resources are translated the same way as
// they are loaded; the program calls it for the texts it hands over itself.
const char* TranslateText(const char* text) __attribute__((format_arg(1)));
// Marks a text for the catalogues where it stands in a table; the program
// translates it with TranslateText where it is used.
constexpr const char* TranslatableText(const char* text) {
  return text;
}

// Windows. The game's: RegisterClass, CreateWindow, ShowWindow, UpdateWindow,
// EnableWindow, SetWindowText, GetDialogBaseUnits.
// Classes are the program's own; there are no system classes but "BUTTON"
// and "STATIC".
ATOM RegisterClass(const WNDCLASS* wndClass);
// A top-level window opens where the desktop places it: x and y other than
// CW_USEDEFAULT are not supported. Its style gives a frame with caption and
// system menu whatever it says; its menu comes from its class, and a menu
// argument is not supported. A "BUTTON" is a push button whose identifier is
// the menu argument; a "STATIC" is one line of text in the system font
// (SS_LEFT or SS_CENTER). A top-level window whose size the system chose
// grows, until it is first shown, to hold a child created below its client
// area, keeping every pixel it had. The instance and the creation parameter
// are not used.
// The first top-level window a run creates also sets up the process, once:
// SIGXFSZ is ignored (a write past the file size limit fails with EFBIG
// instead of ending the process); the command channel's socket opens, with
// a thread that listens on it, for this window; SIGTERM and SIGHUP get
// handlers and the session manager's end of the session a filter, each
// turning into this window's close request; and on X the window manager's
// close request is filtered too. Each later top-level window and button
// sets up nothing of the process.
HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE instance, void* param);
// SW_HIDE hides; every other command shows the window in its normal state
// (commands other than SW_HIDE and SW_SHOWNORMAL are not supported).
BOOL ShowWindow(HWND hwnd, int cmdShow);
void UpdateWindow(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL enable);
// The text of a static control or a button, or a main window's title.
BOOL SetWindowText(HWND hwnd, const char* text);
// The system font's average character width (low word) and height (high
// word), in pixels.
LONG GetDialogBaseUnits();

// Messages. The game's: all of them.
// GetMessage takes every message of the program, in order: a window or a
// filter range is not supported. There is no thread or timer message.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT filterMin, UINT filterMax);
// Makes WM_CHAR from a WM_KEYDOWN of a key that types a character; there are
// no dead keys and no WM_SYSCHAR.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
void PostQuitMessage(int exitCode);
LRESULT SendMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The default handling is the destruction of the window on WM_CLOSE and an
// empty paint on WM_PAINT; every other message is ignored and answered 0.
LRESULT DefWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Menus. The game's: all of them. Items are found by command identifier only
// (flags other than those of the comments are not supported).
HMENU GetMenu(HWND hwnd);
// MF_ENABLED, MF_GRAYED; MF_DISABLED grays the item as MF_GRAYED does.
UINT EnableMenuItem(HMENU menu, UINT id, UINT flags);
// MF_CHECKED, MF_UNCHECKED.
DWORD CheckMenuItem(HMENU menu, UINT id, UINT flags);
// A menu resource's menu, to be inserted into a window's menu bar; from
// programResources whatever the instance, null when there is none.
HMENU LoadMenu(HINSTANCE instance, const char* name);
// Inserts the first popup of a loaded menu into the menu bar at a position
// of the bar, MF_BYPOSITION | MF_POPUP only (the popup is an HMENU of its
// own, since no handle fits a 16-bit UINT); the popup's name is its own
// from the resource, text null. Its items are then found through the
// bar's menu by identifier. Before a popup of the bar opens, the window
// gets WM_INITMENUPOPUP with wParam 0 and the popup's position in the bar
// in lParam's low word.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, HMENU popup, const char* text);

// Message boxes and beeps. The game's: both.
// A box shows its icon and one OK button and answers IDOK: buttons other than
// MB_OK are not supported. A null caption is "Error".
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
// One sound for every type.
void MessageBeep(UINT type);

// Dialogs. The game's: all of them.
// The procedure itself: there are no instance thunks to make.
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE instance);
// Templates come from programResources whatever the instance.
int DialogBox(HINSTANCE instance, const char* templateName, HWND owner, DLGPROC proc);
void EndDialog(HWND dialog, int result);

// Resources. The game's: both.
// Icons come from programResources whatever the instance.
HICON LoadIcon(HINSTANCE instance, const char* name);
// Only the system's IDC_ARROW is supported.
HCURSOR LoadCursor(HINSTANCE instance, const char* name);
extern const char* const IDC_ARROW;

// Painting. The game's: all of them.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void InvalidateRgn(HWND hwnd, HRGN region, BOOL erase);
// An update region to be erased is erased here with the class brush; there is
// no WM_ERASEBKGND.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint);
void EndPaint(HWND hwnd, const PAINTSTRUCT* paint);

// GDI. The game's: all of them.
// Fewer than three points give an empty region.
HRGN CreatePolygonRgn(const POINT* points, int count, int fillMode);
BOOL DeleteObject(HGDIOBJ object);
// Only regions are selected (a brush is not supported and comes back
// unchanged). A region selected answers NULLREGION when the clip it gives is
// empty and COMPLEXREGION otherwise, never SIMPLEREGION.
HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object);
HBRUSH CreateSolidBrush(COLORREF color);
// WHITE_BRUSH and BLACK_BRUSH; any other number gives the white brush.
HGDIOBJ GetStockObject(int which);
BOOL FillRgn(HDC hdc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC hdc, HRGN region, HBRUSH brush, int width, int height);
// The mode is kept and answered; nothing is ever stretched.
int SetStretchBltMode(HDC hdc, int mode);
// Uncompressed bitmaps of 1, 4, 8 and 24 bits with DIB_RGB_COLORS; any other
// bitmap or usage is not supported and draws nothing.
int SetDIBitsToDevice(HDC hdc, int destX, int destY, int width, int height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage);

// The open-file dialog. The game's.
// The flags OFN_HIDEREADONLY, OFN_PATHMUSTEXIST, OFN_FILEMUSTEXIST and
// OFN_CREATEPROMPT; other flags, a custom filter, a hook and a template are
// not supported. Filter index 0 opens with the first filter. A path that
// does not fit the caller's buffer fails the dialog instead of coming back
// cut short.
BOOL GetOpenFileName(OPENFILENAME* ofn);

// The list chooser (no Windows counterpart). A modal dialog, owned by owner,
// titled title, with the line caption above a list of count entries; each
// shows a small picture of polygons, its number (index + 1), its name and,
// when marked, a check mark. The procedure fills an entry only when the
// entry comes into view or typing looks for a name: a long list opens at
// once. Entry selected is selected at the start; arrows, Page Up and Down,
// Home and End and the first letters of a name move the selection. Returns
// the entry chosen (a double-click, Enter or OK), or -1 (Cancel, Escape).
constexpr int CHOOSER_POLYGONS = 8;
constexpr int CHOOSER_POINTS = 5;
struct CHOOSERENTRY {
  char name[256];
  BOOL marked;
  int polygonCount;                                // up to CHOOSER_POLYGONS
  int pointCounts[CHOOSER_POLYGONS];               // each up to CHOOSER_POINTS
  POINT points[CHOOSER_POLYGONS][CHOOSER_POINTS];  // any scale: fitted to the picture
};
// Fills *entry for entry index; FALSE when the entry cannot be read (it shows
// its number only).
using CHOOSERPROC = BOOL (*)(int index, CHOOSERENTRY* entry);
int ChooseFromList(HWND owner, const char* title, const char* caption, int count, int selected,
                   CHOOSERPROC proc);

// Emphasis of a static control's text (no Windows counterpart): bold and in
// color, or with emphasis FALSE plain in the system's text colour again.
BOOL SetTextEmphasis(HWND hwnd, BOOL emphasis, COLORREF color);

// The help engine. The game's.
// The help file is an HTML page shown in the program's own help window.
// HELP_CONTENTS opens it at its top and HELP_QUIT closes the window; the file
// has no contexts, so any other command opens the contents and is not
// supported.
BOOL WinHelp(HWND owner, const char* helpFile, UINT command, DWORD data);

// Files. The game's: _lopen, _lread, _lclose. Handles are the system's file
// descriptors. The sharing flags have no counterpart and are accepted and
// ignored; _lopen never creates a file, and never waits: it opens regular
// files only, and a folder, FIFO, device or socket fails as a missing file.
HFILE _lopen(const char* path, int mode);
UINT _lread(HFILE file, void* buffer, UINT count);
HFILE _lclose(HFILE file);

// Global memory. The game's: all of these. A block never moves and is exactly
// the size asked for; a request for nothing or for more than 16 MB less 64 KB
// fails.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
void* GlobalLock(HGLOBAL memory);
BOOL GlobalUnlock(HGLOBAL memory);
HGLOBAL GlobalFree(HGLOBAL memory);
HGLOBAL GlobalHandle(const void* pointer);
