// SPDX-License-Identifier: MIT
// A close request from outside the program (Qt's own close of the main
// window, SIGTERM, SIGHUP, the session manager's end of the session) runs
// the program's closing sequence: WM_CLOSE reaches the window procedure, then
// WM_DESTROY, and the message loop ends with 0.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <csignal>
#include <functional>

#include "app/mainwnd.h"
#include "app/winmain.h"
#include "logo/logo.h"
#include "platform/internal.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;

std::vector<UINT> closingMessages;

// Stands in front of WNDPROC and notes the messages of the closing sequence.
LRESULT NotingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CLOSE || message == WM_DESTROY) closingMessages.push_back(message);
  return WNDPROC(hwnd, message, wParam, lParam);
}

class Closing : public GameTest {
 protected:
  void NoteClosing() {
    closingMessages.clear();
    mainWindow->proc = NotingProc;
  }

  // WinMain's loop; a loop that does not end within 5 s gives 99.
  int RunLoop() {
    QObject guard;
    QTimer::singleShot(5000, &guard, [] { PostQuitMessage(99); });
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
  }

  void ExpectClosingSequence(HWND window) {
    EXPECT_EQ(RunLoop(), 0);
    EXPECT_EQ(closingMessages, (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_EQ(logFile, nullptr) << "the close request closes the log";
    EXPECT_FALSE(IsWindow(window));
  }
};

struct Request {
  const char* name;
  std::function<void()> send;
};

void SendQuitEvent() {
  QEvent quit(QEvent::Quit);  // how Qt passes on the session manager's end
  QCoreApplication::sendEvent(qApp, &quit);
}

const Request kRequests[] = {
    {"Qt's close", [] { EXPECT_FALSE(mainWindow->frame->close()) << "the program closes, not Qt"; }},
    {"SIGTERM", [] { std::raise(SIGTERM); }},
    {"SIGHUP", [] { std::raise(SIGHUP); }},
    {"the session's end", SendQuitEvent},
};

TEST_F(Closing, EveryRequestRunsTheClosingSequence) {
  for (const Request& request : kRequests) {
    SCOPED_TRACE(request.name);
    StartGame();
    NoteClosing();
    HWND window = mainWindow;
    request.send();
    QCoreApplication::processEvents();
    EXPECT_TRUE(IsWindow(window)) << "the request waits for the message loop";
    ExpectClosingSequence(window);
    TearDown();
    SetUp();
  }
}

// The About box ends as if cancelled; then the game closes.
TEST_F(Closing, AModalDialogEndsFirst) {
  StartGame();
  NoteClosing();
  HWND window = mainWindow;
  bool aboutUp = false;
  onDialog = [&aboutUp](HWND dialog) {
    aboutUp = IsWindowVisible(dialog);
    mainWindow->frame->close();
  };
  Command(27);
  EXPECT_TRUE(aboutUp);
  EXPECT_TRUE(closingMessages.empty()) << "nothing closes under the dialog's caller";
  for (HWND live : platform::LiveWindows()) EXPECT_NE(live->kind, HWND__::Kind::Dialog);
  ExpectClosingSequence(window);
}

// SIGTERM while the logo runs at start-up: the logo goes, with its bitmaps,
// and start-up ends in the closing sequence.
TEST_F(Closing, ASignalDuringTheLogoEndsStartUp) {
  for (const char* name : {"tgwpriml.bmp", "tgwasp.bmp"}) {
    QFile::copy(QString(TGW_SOURCE_DIR) + "/data/" + name, name);
  }
  bool bitmapsLoaded = false;
  onDialog = [&bitmapsLoaded](HWND) {
    bitmapsLoaded = logoDib1 != nullptr;
    std::raise(SIGTERM);
    QCoreApplication::processEvents();
  };
  StartGame();
  EXPECT_TRUE(bitmapsLoaded);
  EXPECT_EQ(logoDib1, nullptr);
  EXPECT_EQ(logoDib2, nullptr);
  NoteClosing();
  ExpectClosingSequence(mainWindow);
}

}  // namespace
