// SPDX-License-Identifier: MIT
// Everything the layer keeps from one call to the next, in one object, so
// that one reset returns the layer to the way a run begins. Each file of the
// layer keeps its part here and nowhere else, but the X backend, whose one
// record lives from its start to its stop around the application object
// (xbackend.cpp); scratch buffers that hold nothing between calls stay with
// the code that fills them.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QRegion>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/internal.h"
#include "platform/polygons.h"
#include "platform/testing.h"

class QObject;
class QSocketNotifier;
class QTextBrowser;
class QTimer;

namespace platform {

// The command channel's listener: a thread of its own (channel.cpp).
class ChannelListener;
struct EndChannelListener {
  void operator()(ChannelListener* listener) const;
};

// The region last selected as a clipping region, and the clip it gave: that
// clip lies within the region, so filling the region through it fills the
// clip itself, with no intersection to work out.
struct Selection {
  const HRGN__* region = nullptr;
  QRegion clip;
};

// When the loop last painted, and whether moves came before it and since
// (pacing.cpp).
struct PaintPace {
  QElapsedTimer lastPaint;
  bool movedSincePaint = false;
  bool paintedMoves = false;  // the last paint showed moves
};

// What the calls of testing.h set and see.
struct TestHooks {
  std::vector<testing::RecordedCall> calls;
  testing::MessageBoxAnswer boxAnswer;
  testing::DialogHook dialogHook;
  testing::ChooserHook chooserHook;
  bool answeringFileDialog = false;
  std::deque<std::string> fileDialogAnswers;
  std::vector<testing::FileDialogSeen> fileDialogsSeen;
  bool unpacedPaints = false;  // every paint as soon as the queue is empty
};

// Settings of the whole run, which a reset keeps: whether the visible calls
// are recorded, and which unsupported arguments were already reported.
struct RunSettings {
  bool recording = false;
  std::set<std::string> reported;
};

// Global memory blocks by handle, and the handle of each block's first
// byte (kernel.cpp).
struct GlobalBlocks {
  std::map<HGLOBAL, std::unique_ptr<HGLOBAL__>> byHandle;
  std::map<const void*, HGLOBAL> byPointer;
};

// An off-screen surface for tools: the image and the device context on it
// (imagefile.cpp).
struct ImageSurface {
  std::unique_ptr<HDC__> dc;
  QImage image;
};

// What turns the end of the session into a close request (session.cpp): the
// pipe the signal handler writes into and what reads it, the timer that
// ends boxes raised while a close is held, the session manager's filter.
struct SessionWatch {
  int signalPipe[2] = {-1, -1};
  QSocketNotifier* signalReader = nullptr;
  QTimer* sweeper = nullptr;
  QObject* quitRequests = nullptr;
};

struct LayerState {
  // Window classes and windows, the dead ones kept until the reset so that
  // a stale handle is never mistaken for a new window (window.cpp).
  std::vector<WindowClass> classes;
  std::vector<std::unique_ptr<HWND__>> windows;
  bool channelStarted = false;

  // The message queue (messages.cpp).
  std::deque<MSG> queue;
  bool quitPosted = false;
  int quitCode = 0;
  QElapsedTimer clock;  // message times count from the first message
  PaintPace pace;

  // GDI (gdi.cpp, polygons.cpp).
  Selection lastSelection;
  PolygonCache polygons;

  // Icons, loaded once each (icons.cpp).
  std::map<const ICONIMAGE*, std::unique_ptr<HICON__>> icons;

  // The listening end of the command channel, and what wakes the main
  // thread for the commands it took (channel.cpp).
  std::unique_ptr<ChannelListener, EndChannelListener> channel;
  QSocketNotifier* channelArrivals = nullptr;

  // The window the end of the session closes, and the one whose close
  // request waits for the program's loop (session.cpp).
  HWND watchedWindow = nullptr;
  HWND heldClose = nullptr;
  SessionWatch session;

  GlobalBlocks globalMemory;
  std::map<HDC, std::unique_ptr<ImageSurface>> imageSurfaces;

  // Menus loaded from resources, kept until the reset (menu.cpp).
  std::vector<std::unique_ptr<HMENU__>> loadedMenus;

  // The help window WinHelp opened (help.cpp).
  QPointer<QTextBrowser> helpWindow;

  TestHooks tests;
  RunSettings run;
};

LayerState& State();

// Ends every window, the command channel and the help window, and starts the
// state afresh but for its run settings.
void ResetLayer();

}  // namespace platform
