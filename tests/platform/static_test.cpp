// SPDX-License-Identifier: MIT
// Static controls of the layer: a line of text in the system font, its text
// set and read back, and one below the client area of a window the system
// sized going under the client area, into the frame.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>

#include "platform/internal.h"
#include "platform/testing.h"

namespace {

HWND created;  // the static control the window's creation made

LRESULT StaticProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    created = CreateWindow("STATIC", "first text", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, 480, 640, 24, hwnd,
                           reinterpret_cast<HMENU>(std::uintptr_t{30}), nullptr, nullptr);
  }
  return DefWindowProc(hwnd, message, wParam, lParam);
}

class StaticControl : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = StaticProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "statictest";
    ASSERT_NE(RegisterClass(&wc), 0);
    hwnd = CreateWindow("statictest", "Static", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_NE(created, nullptr);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    platform::testing::PumpMessages();
  }
  void TearDown() override {
    created = nullptr;
    platform::testing::ResetWindows();
  }
  HWND hwnd = nullptr;
};

TEST_F(StaticControl, GoesUnderTheClientAreaItIsCreatedBelow) {
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.right, 640);
  EXPECT_EQ(client.bottom, 480);
  EXPECT_EQ(platform::testing::CaptureClient(hwnd).height, 480);
  EXPECT_EQ(created->frame->geometry(), QRect(0, 480, 640, 24));
  EXPECT_TRUE(created->frame->isVisible());
  // Once the window is shown it keeps its size.
  HWND later =
      CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE, 0, 504, 640, 24, hwnd, nullptr, nullptr, nullptr);
  ASSERT_NE(later, nullptr);
  GetClientRect(hwnd, &client);
  EXPECT_EQ(client.bottom, 480);
}

TEST_F(StaticControl, ShowsItsTextInTheSystemFont) {
  auto* label = qobject_cast<QLabel*>(created->frame);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->font(), QApplication::font());
  char text[64];
  EXPECT_EQ(GetWindowText(created, text, sizeof text), 10);
  EXPECT_STREQ(text, "first text");
  EXPECT_TRUE(SetWindowText(created, "Puzzle 12 of 64 - Sitting cat"));
  EXPECT_EQ(label->text(), "Puzzle 12 of 64 - Sitting cat");
  EXPECT_EQ(GetWindowText(created, text, 7), 6);  // cut to the buffer, NUL included
  EXPECT_STREQ(text, "Puzzle");
  // The main window's text is its title.
  EXPECT_TRUE(SetWindowText(hwnd, "Title"));
  EXPECT_EQ(GetWindowText(hwnd, text, sizeof text), 5);
  EXPECT_STREQ(text, "Title");
  const QFontMetrics metrics(QApplication::font());
  const DWORD units = static_cast<DWORD>(GetDialogBaseUnits());
  EXPECT_EQ(LOWORD(units), metrics.averageCharWidth());
  EXPECT_EQ(HIWORD(units), metrics.height());
}

}  // namespace
