// SPDX-License-Identifier: MIT
// Start-up, the main window's message table and the records' layout.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <cstring>

#include "app/mainwnd.h"
#include "app/winmain.h"
#include "model/board.h"
#include "platform/internal.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;
using platform::testing::CallKind;

// The record is checked as packed bytes, since it is laid out as in the file. A shape takes 2
// bytes of count, five vertices of 48 and 20 reserved bytes, 262 in all; a set takes 2 bytes of
// count and eight shapes, 2 + 8 * 262 = 2098. Padding added by the compiler, or a field moved or
// resized, would shift these numbers and misread existing files.
TEST(Records, FieldsSitAtTheirFileOffsets) {
  ShapeSet record{};
  const auto* base = reinterpret_cast<const std::uint8_t*>(&record);
  auto offset = [base](const void* field) { return static_cast<const std::uint8_t*>(field) - base; };
  EXPECT_EQ(sizeof(GeoPoint), 48u);
  EXPECT_EQ(sizeof(Shape), 262u);
  EXPECT_EQ(sizeof(ShapeSet), 2098u);
  EXPECT_EQ(offset(&record.count), 0);
  for (int k = 0; k < kMaxShapes; ++k) {
    EXPECT_EQ(offset(&record.shapes[k].count), 2 + 262 * k);
    EXPECT_EQ(offset(&record.shapes[k].reserved), 244 + 262 * k);
    for (int j = 0; j < kMaxVertices; ++j) {
      const GeoPoint& vertex = record.shapes[k].vertices[j];
      EXPECT_EQ(offset(&vertex.reserved), 4 + 262 * k + 48 * j);
      // Within a vertex x follows 32 reserved bytes, so the first one sits at 4 + 32 = 36, which
      // is no multiple of 8. The address is built from a byte pointer and offsetof, so no pointer
      // to a misaligned double is formed.
      EXPECT_EQ(offset(reinterpret_cast<const std::uint8_t*>(&vertex) + offsetof(GeoPoint, x)),
                36 + 262 * k + 48 * j);
      EXPECT_EQ(offset(reinterpret_cast<const std::uint8_t*>(&vertex) + offsetof(GeoPoint, y)),
                44 + 262 * k + 48 * j);
    }
  }
  // The last reserved byte of the last shape is the record's last byte: 2 + 7 * 262 + 242 + 19 =
  // 2097, one less than the size.
  EXPECT_EQ(offset(&record.shapes[7].reserved[19]), 2097);

  // Little-endian integers and binary64 coordinates.
  record.shapes[0].count = 0x0102;
  // 1.0 is 0x3FF0000000000000 in binary64, so its two highest bytes, 3F and F0, come last in the
  // file, at 36 + 7 and 36 + 6.
  record.shapes[0].vertices[0].x = 1.0;
  EXPECT_EQ(base[2], 0x02);
  EXPECT_EQ(base[3], 0x01);
  EXPECT_EQ(base[36 + 7], 0x3F);
  EXPECT_EQ(base[36 + 6], 0xF0);
}

TEST(BoardAtLoad, IsAllZeroButTheLastMousePosition) {
  static const BoardState fresh{};  // as the one at load: static storage
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(&fresh);
  const std::size_t mouseStart = offsetof(BoardState, lastMouse);
  // Going byte by byte covers padding and fields added later. The 0xFF bytes are the -1 of both
  // mouse coordinates in two's complement; a new member with a nonzero default fails here.
  for (std::size_t i = 0; i < sizeof fresh; ++i) {
    const bool inLastMouse = i >= mouseStart && i < mouseStart + sizeof(MousePosition);
    ASSERT_EQ(bytes[i], inLastMouse ? 0xFF : 0x00) << "byte " << i;
  }
}

// The fixture starts nothing itself, so a test can set onDialog before it calls StartGame.
class Spine : public GameTest {};

TEST_F(Spine, CreationLeavesTheBoardAsTabled) {
  StartGame();
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(board.selected, -1);
  EXPECT_EQ(board.mouseMode, kMouseDrag);
  EXPECT_EQ(board.dragTarget, 0);
  EXPECT_EQ(board.lastMouse.x, -1);
  EXPECT_EQ(board.lastMouse.y, -1);
  EXPECT_EQ(board.groupMove, 0);
  EXPECT_EQ(board.borderOn, 1);
  EXPECT_EQ(board.solveState, 1);
  EXPECT_EQ(board.fileMode, kFilePlay);
  EXPECT_STREQ(board.fileName, "tgwsets.gdb");
  // The styles are compared as raw bytes, so every byte of DrawStyle counts, not just the listed
  // values.
  auto same = [](DrawStyle a, DrawStyle b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  EXPECT_TRUE(same(board.pieceStyle, DrawStyle{1, 1, 0, 0, 255}));
  EXPECT_TRUE(same(board.selectedStyle, DrawStyle{1, 1, 0, 0, 255}));
  EXPECT_TRUE(same(board.puzzleStyle, DrawStyle{0, 1, 255, 0, 255}));
  EXPECT_EQ(board.pieces.count, 7);
  // The marks must agree with the board: item 15 is checked as borderOn is 1, and item 25 is
  // unchecked as groupMove is 0.
  EXPECT_EQ(GetMenuState(GetMenu(mainWindow), 15, MF_BYCOMMAND) & MF_CHECKED, MF_CHECKED);
  EXPECT_EQ(GetMenuState(GetMenu(mainWindow), 25, MF_BYCOMMAND) & MF_CHECKED, 0);

  // The log is there and empty; the window is titled and has its buttons.
  EXPECT_TRUE(QFile::exists("tgw.log"));
  EXPECT_EQ(QFile("tgw.log").size(), 0);
  EXPECT_EQ(mainWindow->frame->windowTitle(), "Tanglewisp");
  ASSERT_NE(nextButton, nullptr);
  ASSERT_NE(prevButton, nullptr);
  EXPECT_EQ(nextButton->frame->geometry(), QRect(0, 0, 50, 50));
  EXPECT_EQ(prevButton->frame->geometry(), QRect(50, 0, 50, 50));
  RECT client;
  GetClientRect(mainWindow, &client);
  EXPECT_GE(client.right, 640);
  EXPECT_GE(client.bottom, 480);
}

TEST_F(Spine, TheWindowStaysHiddenUntilTheLogoIsDismissed) {
  // Starts as true so that the test also fails if the logo never comes up and the hook never runs.
  bool visibleDuringLogo = true;
  onDialog = [&visibleDuringLogo](HWND dialog) {
    visibleDuringLogo = IsWindowVisible(platform::Lookup(dialog)->parent);
    // The hook replaces the one that would answer the logo, so it has to dismiss the dialog
    // itself.
    SendMessage(dialog, WM_COMMAND, 0, 0);
  };
  StartGame();
  EXPECT_FALSE(visibleDuringLogo);
  EXPECT_TRUE(IsWindowVisible(mainWindow));
}

// Each message of the table reaches its handler and answers as tabled.
TEST_F(Spine, EveryMessageOfTheTableReachesItsHandler) {
  StartGame();
  HWND hwnd = mainWindow;

  // Makes sure there is something to validate; otherwise the check for a pending paint could pass
  // without the handler doing anything.
  InvalidateRect(hwnd, nullptr, TRUE);
  EXPECT_EQ(SendMessage(hwnd, WM_PAINT, 0, 0), 0);
  EXPECT_FALSE(platform::PaintPending()) << "the paint pass validated the window";

  EXPECT_EQ(SendMessage(hwnd, WM_COMMAND, 25, 0), 0);
  EXPECT_EQ(board.groupMove, 1);
  // Item 25 is a toggle: the second command switches Group Move off again before the mouse
  // messages below.
  SendMessage(hwnd, WM_COMMAND, 25, 0);

  const LPARAM at = MAKELPARAM(30, 130);
  for (UINT down : {WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
    // Both values are reset on each pass, so the right button cannot pass on what the left one
    // left behind.
    board.hitPoint.x = 0;
    board.mouseMode = kMouseIdle;
    EXPECT_EQ(SendMessage(hwnd, down, MK_LBUTTON, at), 0);
    const double hitX = board.hitPoint.x;
    EXPECT_EQ(hitX, 30.0);
    EXPECT_EQ(board.mouseMode, kMouseDrag);
    // The move is one pixel beside the press and carries no button flag, so the 31 can only come
    // from this message.
    EXPECT_EQ(SendMessage(hwnd, WM_MOUSEMOVE, 0, MAKELPARAM(31, 130)), 0);
    EXPECT_EQ(board.lastMouse.x, 31);
  }
  for (UINT up : {WM_LBUTTONUP, WM_RBUTTONUP}) {
    // Set by hand on each pass, because the first release already leaves the mode idle and the
    // second would have nothing to change.
    board.mouseMode = kMouseDrag;
    EXPECT_EQ(SendMessage(hwnd, up, 0, at), 0);
    EXPECT_EQ(board.mouseMode, kMouseIdle);
  }
  for (UINT click : {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK}) {
    board.mouseMode = kMouseIdle;
    EXPECT_EQ(SendMessage(hwnd, click, 0, at), 0);
    EXPECT_EQ(board.mouseMode, kMouseRotate);
    // The button picks the direction of rotation: -1 for a left double click, 1 for a right one.
    EXPECT_EQ(board.rotateSign, click == WM_RBUTTONDBLCLK ? 1 : -1);
  }

  // The close comes last because it ends the window that the steps above need. The order runs from
  // the handler, which closes the log, to the default procedure, which destroys the window, to the
  // quit message.
  EXPECT_EQ(SendMessage(hwnd, WM_CLOSE, 0, 0), 0);
  EXPECT_EQ(logFile, nullptr) << "the close request closes the log";
  EXPECT_FALSE(IsWindow(hwnd)) << "and the default procedure destroys the window";
  MSG msg;
  // GetMessage returns zero for WM_QUIT alone, and its wParam is the exit code.
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0)) << "destruction posts the quit message";
  EXPECT_EQ(msg.wParam, 0);
}

TEST_F(Spine, OtherMessagesGoToTheDefaultProcedureUnchanged) {
  StartGame();
  // Painting is finished before the snapshot and the clearing of the record, so that work left
  // over from the start is not taken for an effect of the messages below.
  Paint();
  const BoardState before = board;
  platform::testing::ClearRecord();
  EXPECT_EQ(SendMessage(mainWindow, WM_KEYDOWN, 'A', 1), 0);
  EXPECT_EQ(SendMessage(mainWindow, WM_CHAR, 'a', 1), 0);
  EXPECT_EQ(SendMessage(mainWindow, WM_SIZE, 0, 0), 0);
  EXPECT_EQ(std::memcmp(&before, &board, sizeof board), 0);
  EXPECT_TRUE(platform::testing::Record().empty());
  EXPECT_TRUE(IsWindow(mainWindow));
}

// Two copies of the real program, each in its own folder, run side by side:
// each registers its own class and opens its own window and log.
TEST(Program, TwoCopiesRunAtOnce) {
  const QString program = QString(TGW_BINARY_DIR) + "/tanglewisp";
  if (!QFile::exists(program)) GTEST_SKIP() << "the game was not built";
  // Each copy needs a folder of its own, since both write a log of the same name. The folders are
  // declared before the processes and so are removed after them.
  QTemporaryDir first, second;
  QProcess copies[2];
  const QString folders[2] = {first.path(), second.path()};
  for (int i = 0; i < 2; ++i) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the copies open their windows on a machine without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    copies[i].setProcessEnvironment(environment);
    copies[i].setWorkingDirectory(folders[i]);
    copies[i].start(program, {});
    ASSERT_TRUE(copies[i].waitForStarted());
  }
  // Both wait at their logo; both have created their own log.
  for (int tries = 0; tries < 100; ++tries) {
    // Polls for at most 100 * 50 ms, about five seconds, and stops as soon as both logs exist; the
    // checks after the loop decide the result.
    if (QFile::exists(first.filePath("tgw.log")) && QFile::exists(second.filePath("tgw.log"))) break;
    QThread::msleep(50);
  }
  EXPECT_TRUE(QFile::exists(first.filePath("tgw.log")));
  EXPECT_TRUE(QFile::exists(second.filePath("tgw.log")));
  QThread::msleep(300);
  for (QProcess& copy : copies) {
    EXPECT_EQ(copy.state(), QProcess::Running) << copy.readAllStandardError().toStdString();
    // Nobody answers the logo, so a copy would not end by itself. Waiting for its end keeps it
    // from outliving the test and its folder.
    copy.kill();
    copy.waitForFinished();
  }
}

}  // namespace
