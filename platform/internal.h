// SPDX-License-Identifier: MIT
// The layer's own records behind the Win16 handles. Only platform/ sees this.
#pragma once

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QRegion>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/boardview.h"
#include "platform/testing.h"
#include "platform/win16.h"

class QAction;
class QMainWindow;
class QMenuBar;
class QPushButton;

namespace platform {

struct Region : HRGN__ {
  QRegion region;
};

struct Brush : HBRUSH__ {
  QColor color;
};

inline Region* RegionOf(HRGN region) {
  return static_cast<Region*>(region);
}
inline Brush* BrushOf(HBRUSH brush) {
  return static_cast<Brush*>(brush);
}

}  // namespace platform

struct HICON__ {
  QImage image;
};

struct HINSTANCE__ {};

// The handle behind a global block, which owns the block's bytes. Blocks
// never move: a movable block is locked in place from the start, which is
// all a caller may rely on.
struct HGLOBAL__ {
  void* data = nullptr;
  DWORD size = 0;
  UINT flags = 0;
  int locks = 0;
  HGLOBAL__() = default;
  HGLOBAL__(const HGLOBAL__&) = delete;
  HGLOBAL__& operator=(const HGLOBAL__&) = delete;
  ~HGLOBAL__() { std::free(data); }
};

struct HCURSOR__ {
  Qt::CursorShape shape;
};

struct HMENU__ {
  struct Item {
    QAction* action;
    UINT state;  // MF_GRAYED and MF_CHECKED bits
  };
  QMenuBar* bar = nullptr;                   // made as its window first shows
  QMainWindow* frame = nullptr;              // the window's frame, of a menu bar
  std::vector<QAction*> top;                 // the bar's actions, in its order
  HWND owner = nullptr;                      // the window of a menu bar
  const MENUITEMTEMPLATE* source = nullptr;  // a loaded menu's resource, until inserted
  std::map<UINT, Item> items;
};

namespace platform {

class ClientArea;

struct WindowClass {
  std::string name;
  WNDCLASS wc;
};

}  // namespace platform

struct HWND__ {
  enum class Kind { Overlapped, Button, Static, Dialog };
  Kind kind = Kind::Overlapped;
  UINT classStyle = 0;
  WindowProc proc = nullptr;
  DLGPROC dialogProc = nullptr;
  HBRUSH background = nullptr;
  HWND parent = nullptr;
  int id = 0;
  QWidget* frame = nullptr;                // the top-level widget, or the control itself
  platform::ClientArea* client = nullptr;  // the client area of a window or dialog
  QImage backing;                          // what the paints have left in the client area
  QRegion update;                          // the update region, client coordinates
  bool eraseUpdate = false;
  // Created with CW_USEDEFAULT and not yet shown: takes lines under its client
  // area into its frame, and fits the screen when first shown.
  bool systemSized = false;
  std::unique_ptr<HMENU__> menu;
  bool alive = true;
  bool dialogEnded = false;
  int dialogResult = 0;
};

struct HDC__ {
  HWND window = nullptr;
  QImage* target = nullptr;
  QRegion paintClip;  // the update region of this paint
  QRegion clip;       // paintClip, narrowed by the selected region
  int stretchMode = 0;
};

namespace platform {

// The window registry and message queue, shared by the layer's files.
HWND__* Lookup(HWND hwnd);  // nullptr when hwnd is not a live window
void Post(const MSG& msg);
bool PaintPending();
void Record(testing::RecordedCall call);
bool Recording();  // whether Record keeps what it is given
std::vector<RECT> RectsOf(const QRegion& region);
const void* FindResource(int type, const char* name);
QWidget* DialogParent(HWND owner);  // the widget a box or dialog owned by owner sits on

// Opens the local channel on which other programs of the same user send the
// main window command identifiers. Called once, when the first top-level
// window of the program is created.
void StartCommandChannel(HWND mainWindow);
void StopCommandChannel();

// Closes the help window WinHelp opened, if one is open.
void CloseHelpWindow();

// The language of the catalogue TranslateText takes its texts from (its
// code, as "de"), or "" while the texts are the program's own.
std::string TextLanguage();
// Chooses the catalogue and the messages locale, which the first text would
// otherwise choose; they stay for the run.
void SettleLanguage();

// Asks a top-level window to close, as the desktop does: modal dialogs and
// boxes end as if cancelled, and the window gets WM_CLOSE once the program's
// own message loop asks for its next message.
void RequestClose(HWND hwnd);
// From here on, SIGTERM, SIGHUP and the session manager's end of the session
// ask mainWindow to close.
void WatchSessionEnd(HWND mainWindow);
// Posts a held close request's WM_CLOSE; called by the program's own loop.
void DeliverHeldClose();
// Drops a held close request, for a fresh start.
void ForgetCloseRequest();
// Gives the end of the session back to the system: the signals to their
// default, the pipe, the timer and the filter released.
void StopWatchingSession();

// Tells standard error, once per run for each call, that the call was given
// an argument the layer does not support; what says what it did instead.
void ReportUnsupported(const char* call, const char* what);

std::vector<HWND> LiveWindows();
HDC NewImageDC(QImage* image);  // paints anywhere on image until narrowed
bool QueueEmpty();
HWND NewWindow();
// Deletes the widgets of every window and marks each window dead; the reset
// of the layer's state frees them.
void ForgetWindows();
HMENU BuildMenuBar(HWND owner, QMainWindow* frame, const MENUITEMTEMPLATE* items);
// Makes the frame's menu bar from the menu as the window first shows, and
// returns the height the frame grows by; 0 once the bar is made.
int ShowMenuBar(HMENU menu);

// With no session bus to be found, keeps the toolkit from having one started
// and waiting for it: the first before the application object is made, the
// second once it is, which puts the environment back (sessionbus.cpp).
void KeepFromStartingBus();
void SettleSessionBus();

// The desktop's font configuration is read on a thread of its own while the
// toolkit starts (beside.cpp): begun just before the application object is
// made, awaited once it is, before anything changes the environment.
void ReadFontsBesideStart();
void AwaitFonts();
// The session bus connected on a thread of its own while the first windows
// are made (beside.cpp): begun once the environment and the locale are
// final, and nothing may change them after; awaited before the application
// object goes.
void ConnectBusBesideWindows();
void AwaitBusConnected();

// The start does without the toolkit's plugin folders until the first paint
// is on the screen (plugins.cpp): held back once the application object is
// made, given back on the loop's next turn after the first paint shown, or
// at once on the call.
void HoldBackPlugins();
void NotePaintShown();
void GiveBackPlugins();
// Runs make with the folders held back where they may be, as for a menu bar
// made after the start.
void WithoutPlugins(const std::function<void()>& make);

// The colour of a COLORREF (red in the low byte).
inline QColor ColorOf(COLORREF color) {
  return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Posts the wheel's travel (WHEEL_DELTA a notch) at a point of a window's
// client area, in the client area's own pixels, as WM_MOUSEWHEEL.
void DeliverWheel(HWND hwnd, int delta, QPoint at);

// Runs one step of a message loop: a queued message, else a pending paint,
// else waits for the toolkit. Returns false when WM_QUIT was taken.
bool RunOneMessage(bool wait);
// The loop's paint pacing (pacing.cpp). The loop tells it each message it
// takes from its queue and each paint it makes; asks it whether a paint
// pending with the queue empty is to be made now, and whether the paint owed
// for the moves handled comes before the queue's next message; and waits
// for the toolkit's events through it, which during a gesture holds them
// off until the frame's end. While the loop takes input a frame at a time,
// the pointer's moves that queue up were made apart, and every one counts.
void NoteTaken(const MSG& msg);
bool PaintDue();
bool PaintOwedFirst();
void NotePaint();
void WaitForEvents();
bool EveryMoveCounts();

// Whether the client area's image is shown other than one image pixel to one
// screen pixel at the client area's own place: then the display's direct
// paths stand back and the toolkit paints and reads the pointer.
bool BoardScaled(const QWidget* client);
// Whether the client area's image is shown at another size than its own,
// scaled to fit the widget, whatever the screen's scale.
bool BoardResized(const QWidget* client);

// The widget with the backing store: it shows the backing image, scaled to
// fit the widget when that is not the image's size, and turns the toolkit's
// input into posted messages in the image's pixels.
class ClientArea : public QWidget {
 public:
  ClientArea(HWND window, QWidget* parent);
  void ResizeBacking(const QSize& size);
  // Puts a child control over the image's rectangle area, there at any scale.
  void Place(QWidget* child, const QRect& area);
  // Brings the painted rectangle of the image to the screen at once.
  void ShowPainted(const QRect& painted);
  bool Scaled() const;
  bool Resized() const;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  struct Placed {
    QPointer<QWidget> child;
    QRect area;
  };
  BoardView View() const;
  QRect WidgetRect(const QRect& area) const;  // the widget's pixels that show the image's area
  void PlaceChild(const Placed& placed);
  // The board pixel a position of the widget shows; false in the margins
  // and outside.
  bool BoardPoint(QPointF position, QPoint* board) const;
  void PostMouse(QMouseEvent* event, UINT leftMessage, UINT rightMessage);
  HWND window_;
  // The backing image's size, kept here: the toolkit's events during the
  // widget's destruction can ask after the scale once the window is gone.
  QSize imageSize_;
  std::vector<Placed> placed_;
  QSize reported_;  // the size the last WM_SIZE told
};

}  // namespace platform
