// SPDX-License-Identifier: MIT
// What the puzzle set file tests share: records that are easy to tell apart
// byte for byte, files as byte strings, and the mouse drag that changes the
// pieces between a load and a write.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/mainwnd.h"
#include "app/winmain.h"
#include "model/board.h"
#include "tests/support/game.h"

namespace file_test {

using Bytes = std::vector<std::uint8_t>;

// The working directory the game runs in, as the dialog names it.
inline std::filesystem::path Dir() {
  return std::filesystem::current_path();
}

inline Bytes BytesOf(const ShapeSet& record) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(&record);
  return Bytes(p, p + sizeof record);
}

inline Bytes Join(const std::vector<ShapeSet>& records) {
  Bytes bytes;
  for (const ShapeSet& record : records) {
    const Bytes one = BytesOf(record);
    bytes.insert(bytes.end(), one.begin(), one.end());
  }
  return bytes;
}

inline ShapeSet RecordOf(const Bytes& bytes, std::size_t index) {
  ShapeSet record{};
  std::memcpy(&record, bytes.data() + index * kRecordSize, kRecordSize);
  return record;
}

// A marker triangle at (x, y) whose every byte the game never interprets
// (the reserved fields and the Shape and vertex slots beyond the counts, the
// eighth slot included) carries a pattern of seed: a record that comes back
// unchanged from a load and a write proves that all of them were carried.
inline ShapeSet SpareRecord(std::uint8_t seed, int x = 300, int y = 200) {
  ShapeSet record{};
  auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
  for (std::size_t i = 0; i < sizeof record; ++i) bytes[i] = static_cast<std::uint8_t>(seed + i * 7);
  const ShapeSet marker = game_test::MarkerRecord(x, y);
  record.count = marker.count;
  record.shapes[0].count = marker.shapes[0].count;
  for (int j = 0; j < 3; ++j) {
    record.shapes[0].vertices[j].x = marker.shapes[0].vertices[j].x;
    record.shapes[0].vertices[j].y = marker.shapes[0].vertices[j].y;
  }
  return record;
}

// The record as the drag in Drag leaves it: its first Shape moved.
inline ShapeSet Moved(ShapeSet record, double dx, double dy) {
  for (int j = 0; j < VertexCount(record.shapes[0]); ++j) {
    record.shapes[0].vertices[j].x += dx;
    record.shapes[0].vertices[j].y += dy;
  }
  return record;
}

// Presses the left button at (x0, y0), moves to (x1, y1) and releases, as
// the mouse would.
inline void Drag(int x0, int y0, int x1, int y1) {
  SendMessage(mainWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
  SendMessage(mainWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
  SendMessage(mainWindow, WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
}

inline bool SameBytes(const ShapeSet& a, const ShapeSet& b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// How many file descriptors the process holds open.
// The descriptors this process holds on puzzle set files (*.gdb); the
// toolkit's own (the file dialog watches folders) are not counted.
inline int OpenPuzzleFiles() {
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) return -1;
  int count = 0;
  while (const dirent* entry = readdir(dir)) {
    char target[4096];
    const std::string link = std::string("/proc/self/fd/") + entry->d_name;
    const ssize_t length = readlink(link.c_str(), target, sizeof target - 1);
    if (length <= 4) continue;
    target[length] = '\0';
    count += std::string(target).ends_with(".gdb");
  }
  closedir(dir);
  return count;
}

}  // namespace file_test
