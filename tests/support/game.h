// SPDX-License-Identifier: MIT
// The whole game started in a test: a fresh working folder, start-up as
// WinMain runs it up to its message loop, answers for every message box and
// a Continue for the logo, and everything reset afterwards.
#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "model/shapes.h"
#include "platform/testing.h"

namespace game_test {

// The message boxes shown, in order, and whether a dialog (the logo at
// start-up) was up then.
struct ShownBox {
  std::string text;
  std::string caption;
  UINT type;
  bool duringDialog;
  HWND owner = nullptr;
};

// Writes a puzzle set file of the given records into the working folder.
void WriteRecords(const std::string& name, const std::vector<ShapeSet>& records);
std::vector<std::uint8_t> ReadFileBytes(const std::string& name);

// A record whose one Shape is a triangle with its corner at (x, y): easy to
// tell apart in a file and on screen.
ShapeSet MarkerRecord(int x, int y);

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the game; files the test wants must be in the folder before.
  void StartGame();
  LRESULT Command(WPARAM id, LPARAM lParam = 0);
  void Paint();  // runs queued messages and paints
  platform::testing::Image Capture();

  QTemporaryDir folder;
  std::string previousFolder;
  std::vector<ShownBox> boxes;
  bool dialogShown = false;
  bool dialogUp = false;
  // Runs while a modal dialog is up; without it the dialog gets Continue,
  // which ends the logo at start-up.
  std::function<void(HWND)> onDialog;
};

}  // namespace game_test
