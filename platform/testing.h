// What tests need from the platform beyond the Win16 calls: a record of the
// calls the game makes that a user would see or hear, ways to answer modal
// boxes and dialogs without a person, and the client area as the last paints
// left it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/win16.h"

namespace platform::testing {

enum class CallKind {
  Beep,          // MessageBeep; flags = its type
  MessageBox,    // text, caption, flags = type
  MenuEnable,    // id, flags = MF_ENABLED / MF_GRAYED
  MenuCheck,     // id, flags = MF_CHECKED / MF_UNCHECKED
  WindowEnable,  // hwnd, flags = 1 enabled / 0 disabled
  Invalidate,    // hwnd, rects of the region (empty for an empty region), erase
  Help,          // text = file, flags = command
};

struct RecordedCall {
  CallKind kind;
  HWND hwnd = nullptr;
  UINT id = 0;
  UINT flags = 0;
  std::string text{};
  std::string caption{};
  std::vector<RECT> rects{};
  bool erase = false;
};

void ClearRecord();
const std::vector<RecordedCall>& Record();
std::vector<RecordedCall> RecordOf(CallKind kind);

// Answers every message box instead of showing it; the call is recorded all
// the same. An empty function shows real boxes again.
using MessageBoxAnswer =
    std::function<int(HWND owner, const std::string& text, const std::string& caption, UINT type)>;
void SetMessageBoxAnswer(MessageBoxAnswer answer);

// Called once each modal dialog (DialogBox) is on screen and running its loop,
// with the dialog's window; the hook may send it messages, keys or clicks.
using DialogHook = std::function<void(HWND dialog)>;
void SetDialogHook(DialogHook hook);

// Answers the open-file dialog instead of a person: the function gets the
// dialog's own widget once it is shown and must accept or reject it (see
// qt_access.h), or, with AnswerFileDialogWith, a path typed into it.
void AnswerFileDialogWith(std::vector<std::string> answers);  // "" cancels

// The window's client area as the last paints left it: 0xAARRGGBB, rows top
// to bottom. The image is the layer's own backing store, never a fresh paint.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Image CaptureClient(HWND hwnd);

// Runs queued messages (and paints, as GetMessage would) until none is left;
// a test's stand-in for the message loop.
void PumpMessages();

// Forgets every registered class and window, for a fresh start between tests.
void ResetWindows();

}  // namespace platform::testing
