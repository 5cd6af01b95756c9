// SPDX-License-Identifier: MIT
// The platform layer on its own: a test window class whose procedure records
// what reaches it, driven through the Win16 calls and Qt's synthetic input.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

using platform::testing::CallKind;

// TestProc answers this message itself with 42, so a test can tell that the procedure's own result
// came back through SendMessage.
constexpr UINT WM_USER_ANSWER = 0x0400;

struct Delivered {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// File-level because a window procedure is a plain function and can capture nothing. Each window
// of class "layertest" adds to the same list, so a test that creates a second window clears it
// before counting.
std::vector<Delivered> delivered;
// When set, it takes over WM_PAINT entirely. DefWindowProc is then not reached, so the callback
// has to call BeginPaint and EndPaint itself.
std::function<void(HWND)> onPaint;

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Paints are left out because they come whenever a region is invalid; recording them would upset
  // the exact message counts and orders the tests compare.
  if (message != WM_PAINT) delivered.push_back({message, wParam, lParam});
  if (message == WM_PAINT && onPaint) {
    onPaint(hwnd);
    return 0;
  }
  if (message == WM_USER_ANSWER) return 42;
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// Gives each test one shown window with an empty message list and an empty call record, so the
// sizes and indices a test checks count from its own first action.
class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    delivered.clear();
    onPaint = nullptr;
    WNDCLASS wc{};
    // CS_DBLCLKS is what makes a second quick press arrive as a double-click message; without it
    // Windows rules give two plain presses.
    wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = TestProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    // The class menu gives every window of the class its menu bar; the menu tests look up their
    // items in it, and the bar is what lies above the client area.
    wc.lpszMenuName = "tgwmain";
    wc.lpszClassName = "layertest";
    ASSERT_NE(RegisterClass(&wc), 0);
    hwnd = CreateWindow("layertest", "Layer", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    // Creating and showing the window sends messages and makes calls of its own. They are run
    // through here first, and only then are the list and the record cleared.
    platform::testing::PumpMessages();
    delivered.clear();
    platform::testing::ClearRecord();
  }

  void TearDown() override {
    // Callbacks go before the windows do: they may hold references to locals of the test body,
    // which has already ended, and a late paint or message box must not run them.
    onPaint = nullptr;
    platform::testing::SetMessageBoxAnswer(nullptr);
    platform::testing::ResetWindows();
    platform::testing::ClearRecord();
  }

  std::vector<UINT> Messages() const {
    std::vector<UINT> messages;
    for (const Delivered& d : delivered) messages.push_back(d.message);
    return messages;
  }

  // Synthetic mouse input goes to the top-level window, whose origin is the frame's corner, so
  // client positions must pass through ClientToWindow. A negative y there lands above the client
  // area.
  QWindow* Window() const { return hwnd->frame->windowHandle(); }
  QPoint ClientToWindow(int x, int y) const { return hwnd->client->mapTo(hwnd->frame, QPoint(x, y)); }

  HWND hwnd = nullptr;
};

TEST_F(LayerTest, SendMessageRunsTheProcedureBeforeItReturns) {
  // No PumpMessages before the checks: the answer and the recorded entry must both be there as
  // soon as SendMessage returns.
  EXPECT_EQ(SendMessage(hwnd, WM_USER_ANSWER, 7, 9), 42);
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].wParam, 7);
  EXPECT_EQ(delivered[0].lParam, 9);

  PostMessage(hwnd, WM_USER_ANSWER, 1, 0);
  PostMessage(hwnd, WM_USER_ANSWER, 2, 0);
  EXPECT_EQ(delivered.size(), 1u) << "a posted message waits for the loop";
  platform::testing::PumpMessages();
  // One sent message and two posted ones; the wParam values 1 and 2 show that posted messages keep
  // their order.
  ASSERT_EQ(delivered.size(), 3u);
  EXPECT_EQ(delivered[1].wParam, 1);
  EXPECT_EQ(delivered[2].wParam, 2);
}

TEST_F(LayerTest, CloseRequestDestroysAndTheQuitCodeEndsTheLoop) {
  SendMessage(hwnd, WM_CLOSE, 0, 0);
  // TestProc passes WM_CLOSE on to DefWindowProc, which destroys the window, so WM_DESTROY arrives
  // nested inside the handling of WM_CLOSE. It is still second in the list because TestProc
  // records a message before handling it.
  EXPECT_EQ(Messages(), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
  EXPECT_FALSE(IsWindow(hwnd));

  // TestProc posts no quit on WM_DESTROY, so the test does. GetMessage returns false for WM_QUIT
  // alone, with the exit code in wParam.
  PostQuitMessage(3);
  MSG msg;
  EXPECT_FALSE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_QUIT);
  EXPECT_EQ(msg.wParam, 3);
}

TEST_F(LayerTest, MessagePostedWhileTheToolkitWorksEndsTheWait) {
  // Posted by a handler that the toolkit runs from its own queue, just
  // before it would wait for more events.
  QMetaObject::invokeMethod(
      qApp, [this] { PostMessage(hwnd, WM_USER_ANSWER, 5, 0); }, Qt::QueuedConnection);
  // The timer keeps a failure from hanging the test. If the wait missed the posted message, the
  // timer would end it after about 3000 ms, which is past the 2000 ms limit below, so the check
  // fails instead.
  QTimer lateWakeUp;  // ends a wait that nothing else would end
  lateWakeUp.start(3000);
  QElapsedTimer clock;
  clock.start();
  MSG msg;
  ASSERT_TRUE(GetMessage(&msg, nullptr, 0, 0));
  EXPECT_EQ(msg.message, WM_USER_ANSWER);
  EXPECT_EQ(msg.wParam, 5);
  EXPECT_LT(clock.elapsed(), 2000) << "the message waited for an unrelated event";
}

TEST_F(LayerTest, DoubleClickArrivesAsPressReleaseDoubleClickRelease) {
  for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
    delivered.clear();
    QTest::mouseDClick(Window(), button, Qt::NoModifier, ClientToWindow(200, 150));
    platform::testing::PumpMessages();
    std::vector<UINT> clicks;
    for (const Delivered& d : delivered) {
      // Moves are dropped from the sequence, since how many of them accompany the clicks is not
      // what is tested.
      if (d.message != WM_MOUSEMOVE) clicks.push_back(d.message);
    }
    if (button == Qt::LeftButton) {
      EXPECT_EQ(clicks, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP}));
    } else {
      EXPECT_EQ(clicks, (std::vector<UINT>{WM_RBUTTONDOWN, WM_RBUTTONUP, WM_RBUTTONDBLCLK, WM_RBUTTONUP}));
    }
    // Here the moves count too: every message must carry the client position, x in the low word
    // and y in the high word, and not the position in the frame that was given to QTest.
    for (const Delivered& d : delivered) {
      EXPECT_EQ(LOWORD(d.lParam), 200);
      EXPECT_EQ(HIWORD(d.lParam), 150);
    }
  }
}

TEST_F(LayerTest, MouseOutsideTheClientAreaNeverReachesTheProcedure) {
  // Press inside, then move and release over the menu bar, above the client
  // area: the toolkit's implicit grab would deliver those.
  QTest::mousePress(Window(), Qt::LeftButton, Qt::NoModifier, ClientToWindow(100, 100));
  QTest::mouseMove(Window(), ClientToWindow(100, -5));
  QTest::mouseRelease(Window(), Qt::LeftButton, Qt::NoModifier, ClientToWindow(100, -5));
  platform::testing::PumpMessages();
  const std::vector<UINT> messages = Messages();
  // Makes sure that the press did arrive; with an empty list the loop below would pass without
  // checking anything.
  EXPECT_NE(std::find(messages.begin(), messages.end(), WM_LBUTTONDOWN), messages.end());
  for (const Delivered& d : delivered) {
    EXPECT_NE(d.message, WM_LBUTTONUP);
    // The cast reads the word as signed: a y of -5 is stored as 0xFFFB, which would otherwise read
    // as 65531.
    EXPECT_LT(static_cast<std::int16_t>(HIWORD(d.lParam)), 480);
    EXPECT_GE(static_cast<std::int16_t>(HIWORD(d.lParam)), 0);
  }
}

TEST_F(LayerTest, PolygonRegionIsFilledAndFramedWithGdiPixelRules) {
  onPaint = [](HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    const POINT triangle[] = {{10, 110}, {110, 110}, {10, 210}};
    HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
    // Selecting a region makes it the clip region, so fill and frame are both limited to the
    // triangle.
    SelectObject(hdc, region);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRgn(hdc, region, blue);
    FrameRgn(hdc, region, black, 1, 1);
    const POINT square[] = {{160, 260}, {210, 260}, {210, 310}, {160, 310}};
    HRGN squareRegion = CreatePolygonRgn(square, 4, ALTERNATE);
    // The square replaces the triangle as clip region; with the triangle still selected, nothing
    // of the square's frame would show.
    SelectObject(hdc, squareRegion);
    FrameRgn(hdc, squareRegion, black, 1, 1);
    DeleteObject(region);
    DeleteObject(squareRegion);
    DeleteObject(blue);
    DeleteObject(black);
    EndPaint(window, &paint);
  };
  // InvalidateRect only marks the area; UpdateWindow runs the paint at once, so the capture below
  // sees the finished picture.
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  const auto image = platform::testing::CaptureClient(hwnd);
  int inTriangle = 0;
  int blackInTriangle = 0;
  int squareFrame = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      // GDI leaves out the right and bottom edges. Row 110 therefore covers x from 10 to 109, 100
      // pixels, and row 209 only x = 10: 100 + 99 + ... + 1 = 5050.
      const bool inside = x >= 10 && y >= 110 && x + y < 220;
      // Column 150 parts the two figures: the triangle ends at x = 109 and the square starts at
      // 160.
      if (x < 150) {
        EXPECT_EQ(pixel != 0xFFFFFFFFu, inside) << x << "," << y;
        inTriangle += inside;
        blackInTriangle += pixel == 0xFF000000u;
      } else {
        squareFrame += pixel == 0xFF000000u;
      }
    }
  }
  EXPECT_EQ(inTriangle, 5050);
  EXPECT_EQ(image.At(10, 110), 0xFF000000u);
  EXPECT_EQ(image.At(11, 111), 0xFF0000FFu);
  EXPECT_EQ(image.At(108, 110), 0xFF000000u);
  // 108 + 111 = 219 is the last sum inside, so the right neighbour is outside and the pixel
  // belongs to the frame. At x = 107 the sum is 218 and all four direct neighbours are inside, so
  // it stays blue.
  EXPECT_EQ(image.At(108, 111), 0xFF000000u) << "the last pixel of a row lies on the slanted edge";
  EXPECT_EQ(image.At(107, 111), 0xFF0000FFu);
  EXPECT_GT(blackInTriangle, 0);
  // The square covers 50 by 50 pixels, 160 to 209 across and 260 to 309 down. A frame one pixel
  // wide has 4 * 50 - 4 = 196, each corner counted once.
  EXPECT_EQ(squareFrame, 196);
}

TEST_F(LayerTest, PaintingIsLimitedToTheInvalidatedRegion) {
  // Paint the whole client red, then invalidate one small rectangle and let
  // the procedure try to paint everything green.
  QColor colour = Qt::red;
  // The colour is captured by reference, so the same callback paints red first and green after the
  // assignment below. The red paint must be finished by UpdateWindow before the colour changes.
  onPaint = [&colour](HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    const POINT all[] = {{0, 0}, {640, 0}, {640, 480}, {0, 480}};
    HRGN region = CreatePolygonRgn(all, 4, ALTERNATE);
    HBRUSH brush = CreateSolidBrush(RGB(colour.red(), colour.green(), colour.blue()));
    FillRgn(hdc, region, brush);
    DeleteObject(brush);
    DeleteObject(region);
    EndPaint(window, &paint);
  };
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  colour = Qt::green;
  const RECT small{100, 100, 120, 130};
  InvalidateRect(hwnd, &small, TRUE);
  // This time the paint comes from the message loop and not from UpdateWindow.
  platform::testing::PumpMessages();
  const auto image = platform::testing::CaptureClient(hwnd);
  // The scan takes in ten pixels on each side of the rectangle, so green leaking past any edge is
  // caught. Right 120 and bottom 130 are themselves outside.
  for (int y = 90; y < 140; ++y) {
    for (int x = 90; x < 130; ++x) {
      const bool inside = x >= 100 && x < 120 && y >= 100 && y < 130;
      EXPECT_EQ(image.At(x, y), inside ? 0xFF00FF00u : 0xFFFF0000u) << x << "," << y;
    }
  }
  EXPECT_EQ(image.At(600, 400), 0xFFFF0000u);
  const auto invalidations = platform::testing::RecordOf(CallKind::Invalidate);
  ASSERT_FALSE(invalidations.empty());
  // The last entry is the small rectangle; the record also holds the earlier invalidation of the
  // whole client area.
  ASSERT_EQ(invalidations.back().rects.size(), 1u);
  EXPECT_EQ(invalidations.back().rects[0].left, 100);
  EXPECT_EQ(invalidations.back().rects[0].bottom, 130);
  EXPECT_TRUE(invalidations.back().erase);
}

TEST_F(LayerTest, EraseFillsTheUpdateRegionWithTheClassBrush) {
  // The callback draws nothing, so any white in the picture can only come from the erasing that
  // BeginPaint sets off.
  onPaint = [](HWND window) {
    PAINTSTRUCT paint;
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
  };
  // Black is written straight into the window's image, past any painting, so pixels that the erase
  // does not touch can be told from white ones.
  hwnd->backing.fill(Qt::black);
  const POINT triangle[] = {{10, 10}, {60, 10}, {10, 60}};
  HRGN region = CreatePolygonRgn(triangle, 3, ALTERNATE);
  InvalidateRgn(hwnd, region, TRUE);
  // The region is deleted before the paint takes place: the update area must not depend on the
  // caller's handle.
  DeleteObject(region);
  UpdateWindow(hwnd);
  const auto image = platform::testing::CaptureClient(hwnd);
  EXPECT_EQ(image.At(10, 10), 0xFFFFFFFFu);
  // 34 + 35 = 69 lies just inside the slanted edge, 35 + 35 = 70 just outside.
  EXPECT_EQ(image.At(34, 35), 0xFFFFFFFFu);
  EXPECT_EQ(image.At(35, 35), 0xFF000000u) << "pixels with x + y < 70 belong to the triangle";
  EXPECT_EQ(image.At(100, 100), 0xFF000000u);
}

TEST_F(LayerTest, MessageBoxesAndBeepsAreRecordedAndAnswered) {
  std::string seen;
  platform::testing::SetMessageBoxAnswer([&seen](HWND, const std::string& text, const std::string&, UINT) {
    seen = text;
    return IDOK;
  });
  MessageBeep(0);
  EXPECT_EQ(MessageBox(hwnd, "No More Game available", "Message", MB_ICONHAND | MB_OK), IDOK);
  EXPECT_EQ(seen, "No More Game available");
  const auto& record = platform::testing::Record();
  ASSERT_EQ(record.size(), 2u);
  EXPECT_EQ(record[0].kind, CallKind::Beep);
  EXPECT_EQ(record[1].kind, CallKind::MessageBox);
  EXPECT_EQ(record[1].caption, "Message");
  // MB_OK is zero, so the icon flag is all that is left of the two.
  EXPECT_EQ(record[1].flags, MB_ICONHAND);
}

TEST_F(LayerTest, MenuStatesChangeOnlyThroughTheirCalls) {
  HMENU menu = GetMenu(hwnd);
  ASSERT_NE(menu, nullptr);
  QAction* border = menu->items.at(15).action;
  EXPECT_EQ(GetMenuState(menu, 15, MF_BYCOMMAND), 0);

  // A checkable QAction would flip its own mark when triggered. Here the mark may change only
  // through CheckMenuItem, so the trigger leaves it off and merely posts a WM_COMMAND, hence the
  // pump before the count.
  border->trigger();  // the toolkit must not put a mark on by itself
  EXPECT_FALSE(border->isChecked());
  platform::testing::PumpMessages();
  ASSERT_EQ(delivered.size(), 1u);
  EXPECT_EQ(delivered[0].message, WM_COMMAND);
  EXPECT_EQ(delivered[0].wParam, 15);

  CheckMenuItem(menu, 15, MF_CHECKED);
  // The opposite case: with the mark on, a trigger must not take it off.
  border->trigger();
  EXPECT_TRUE(border->isChecked());
  EXPECT_EQ(GetMenuState(menu, 15, MF_BYCOMMAND), MF_CHECKED);

  EnableMenuItem(menu, 4, MF_GRAYED);
  EXPECT_FALSE(menu->items.at(4).action->isEnabled());
  EXPECT_EQ(EnableMenuItem(menu, 12, MF_GRAYED), 0xFFFF) << "no such item: no effect";
  EXPECT_EQ(GetMenuState(menu, 12, MF_BYCOMMAND), 0xFFFF);
  // The call for the missing item 12 is recorded as well, although it changed nothing.
  EXPECT_EQ(platform::testing::RecordOf(CallKind::MenuEnable).size(), 2u);
}

// The bar is made as its window first shows, with a popup inserted before
// that in its place: the bar's order and each popup's position as the window
// is told it opens are as if the bar had been there from the start.
TEST_F(LayerTest, MenuBarMadeAtTheFirstShowingKeepsItsOrder) {
  HWND hidden = CreateWindow("layertest", "Hidden", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                             CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(hidden, nullptr);
  HMENU menu = GetMenu(hidden);
  // Position 1 puts the popup between the first two of the class menu, which is why "&Editor"
  // follows "&Game" below.
  ASSERT_TRUE(InsertMenu(menu, 1, MF_BYPOSITION | MF_POPUP, LoadMenu(nullptr, "tgwedit"), nullptr));
  EXPECT_EQ(menu->bar, nullptr) << "no bar while the window is hidden";
  const int frameHeight = hidden->frame->height();

  ShowWindow(hidden, SW_SHOWNORMAL);
  platform::testing::PumpMessages();
  ASSERT_NE(menu->bar, nullptr);
  QStringList order;
  for (QAction* popup : menu->bar->actions()) order << popup->text();
  EXPECT_EQ(order, QStringList({"&Game", "&Editor", "&View", "&Puzzle", "&Configure", "&Help"}));
  // The frame grows by exactly the height of the bar, so the bar takes nothing from the client
  // area.
  EXPECT_EQ(hidden->frame->height(), frameHeight + menu->bar->sizeHint().height());
  RECT client;
  GetClientRect(hidden, &client);
  RECT shownClient;
  GetClientRect(hwnd, &shownClient);
  EXPECT_EQ(client.bottom, shownClient.bottom) << "the client area keeps its size";

  // Drops what creating and showing the second window delivered, since both windows share the
  // list.
  delivered.clear();
  // Emitting the signal stands in for a user opening each popup in turn. The low word of lParam is
  // the popup's position, so the inserted one must report 1 and those after it one more than
  // before the insertion.
  for (QAction* popup : menu->bar->actions()) emit popup->menu()->aboutToShow();
  ASSERT_EQ(delivered.size(), static_cast<std::size_t>(order.size()));
  for (std::size_t i = 0; i < delivered.size(); ++i) {
    EXPECT_EQ(delivered[i].message, WM_INITMENUPOPUP);
    EXPECT_EQ(LOWORD(delivered[i].lParam), i) << order[static_cast<int>(i)].toStdString();
  }
}

TEST_F(LayerTest, ChildButtonSendsItsIdentifierAndIgnoresClicksWhenDisabled) {
  HWND button = CreateWindow("BUTTON", "Next", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 50, 50, hwnd,
                             reinterpret_cast<HMENU>(std::uintptr_t{13}), nullptr, nullptr);
  ASSERT_NE(button, nullptr);
  auto* widget = static_cast<QPushButton*>(button->frame);
  EXPECT_EQ(widget->geometry(), QRect(0, 0, 50, 50));
  widget->click();
  ASSERT_EQ(delivered.size(), 1u) << "sent at once, not posted";
  EXPECT_EQ(delivered[0].message, WM_COMMAND);
  EXPECT_EQ(delivered[0].wParam, 13);

  EnableWindow(button, FALSE);
  EXPECT_FALSE(IsWindowEnabled(button));
  widget->click();
  // Pumped so that a command wrongly posted, and not sent, would show up in the count too.
  platform::testing::PumpMessages();
  EXPECT_EQ(delivered.size(), 1u);
  const auto states = platform::testing::RecordOf(CallKind::WindowEnable);
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0].flags, 0);
}

// A polygon reaching far beyond the window (a corrupt puzzle file can hold
// any coordinate) builds at once and paints as it should where it shows.
TEST_F(LayerTest, FarReachingPolygonPaintsQuickly) {
  onPaint = [](HWND window) {
    PAINTSTRUCT paint;
    HDC hdc = BeginPaint(window, &paint);
    // A bow tie: each row crosses it four times.
    const POINT far[] = {{0, 0}, {30000, 30000}, {30000, 0}, {0, 30000}};
    HRGN region = CreatePolygonRgn(far, 4, ALTERNATE);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    SelectObject(hdc, region);
    FillRgn(hdc, region, blue);
    // Frame and fill share one colour, so the check below needs only the outline and not which
    // pixels belong to the frame.
    FrameRgn(hdc, region, blue, 1, 1);
    DeleteObject(region);
    DeleteObject(blue);
    EndPaint(window, &paint);
  };
  QElapsedTimer clock;
  clock.start();
  InvalidateRect(hwnd, nullptr, TRUE);
  UpdateWindow(hwnd);
  EXPECT_LT(clock.elapsed(), 1000);
  const auto image = platform::testing::CaptureClient(hwnd);
  int wrong = 0;
  for (int y = 0; y < image.height; ++y) {
    // In row y the first span runs from x = 0 up to the diagonal, so row 100 is blue from 0 to 99.
    // The second starts at 30000 - y, at least 29521 for the rows shown, far right of the window.
    for (int x = 0; x < image.width; ++x) wrong += (image.At(x, y) == 0xFF0000FFu) != (x < y);
  }
  EXPECT_EQ(wrong, 0);
}

}  // namespace

TEST_F(LayerTest, ResetForgetsWindowsRecordAndTestAnswersButKeepsRecording) {
  platform::testing::AnswerFileDialogWith({"one.gdb", "two.gdb"});
  platform::testing::SetMessageBoxAnswer(
      [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
  MessageBeep(0);
  ASSERT_EQ(platform::testing::Record().size(), 1u);

  // TearDown calls this again after the test, so a reset with no windows left has to work too.
  platform::testing::ResetWindows();
  EXPECT_FALSE(IsWindow(hwnd));
  EXPECT_TRUE(platform::testing::Record().empty());
  EXPECT_EQ(platform::testing::FileDialogAnswersLeft(), 0u);
  EXPECT_TRUE(platform::testing::FileDialogsSeen().empty());
  WNDCLASS wc{};
  wc.lpfnWndProc = TestProc;
  wc.lpszClassName = "layertest";
  // Under Win32 rules a name that is still registered is refused with 0, so a nonzero result shows
  // that the class was forgotten.
  EXPECT_NE(RegisterClass(&wc), 0) << "the class went with the reset";

  MessageBeep(0);
  EXPECT_EQ(platform::testing::Record().size(), 1u) << "recording stays on for the run";
}

TEST_F(LayerTest, UnsupportedArgumentsAreReportedOncePerCallAndRun) {
  const auto answer = [](HWND, const std::string&, const std::string&, UINT) { return IDOK; };
  // Set before the first box and again after the reset, because the reset drops the answer.
  platform::testing::SetMessageBoxAnswer(answer);
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(MessageBox(hwnd, "Go on?", "Message", 0x0001 /* OK and Cancel */), IDOK);
  EXPECT_EQ(MessageBox(hwnd, "Go on?", "Message", 0x0004 /* Yes and No */), IDOK);
  EXPECT_EQ(LoadCursor(nullptr, "#32513"), nullptr);
  platform::testing::ResetWindows();
  platform::testing::SetMessageBoxAnswer(answer);
  // The same unsupported calls after a reset must add no line: what was reported is remembered for
  // the run, not per window or test. For the same reason no earlier test in the process may make
  // them, or the counts below would be 0. The parent is null because the reset destroyed the
  // window.
  EXPECT_EQ(MessageBox(nullptr, "Go on?", "Message", 0x0001), IDOK);
  EXPECT_EQ(LoadCursor(nullptr, "#32513"), nullptr);
  // MB_OK is supported and must print nothing.
  EXPECT_EQ(MessageBox(nullptr, "Fine", "Message", MB_OK), IDOK);
  const std::string reported = ::testing::internal::GetCapturedStderr();

  const auto lines = [&reported](const std::string& call) {
    int count = 0;
    for (std::size_t at = reported.find(call); at != std::string::npos; at = reported.find(call, at + 1))
      ++count;
    return count;
  };
  EXPECT_EQ(lines("MessageBox: not supported"), 1) << reported;
  EXPECT_EQ(lines("LoadCursor: not supported"), 1) << reported;
  // Two line ends in all: one per reported call and no other output.
  EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 2) << reported;
}

// A destroyed window's record stays till the reset, its image does not: the
// start-up logo's would otherwise be held for the whole run.
TEST_F(LayerTest, DestroyedWindowLetsItsImageGo) {
  HWND other = CreateWindow("layertest", "Other", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  ShowWindow(other, SW_SHOWNORMAL);
  platform::testing::PumpMessages();
  // Shows that there was an image to let go; otherwise the null check after the destruction would
  // prove nothing.
  ASSERT_FALSE(other->backing.isNull());
  DestroyWindow(other);
  platform::testing::PumpMessages();
  EXPECT_FALSE(IsWindow(other));
  EXPECT_TRUE(other->backing.isNull());
  EXPECT_EQ(platform::testing::CaptureClient(hwnd).width, 640) << "the live window keeps its image";
}
