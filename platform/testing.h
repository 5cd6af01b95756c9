// SPDX-License-Identifier: MIT
// What tests need from the platform: the Win16 calls the game does not make,
// a record of the calls the game makes that a user would see or hear, ways to answer modal
// boxes and dialogs without a person, and the client area as the last paints
// left it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/win16.h"

class QWidget;

// ---- Win16 calls the game does not make --------------------------------------
// The layer uses DestroyWindow and PostMessage itself; tests use all of them
// to drive and look at windows, menus, files and memory.

BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
void GetClientRect(HWND hwnd, RECT* rect);
HWND GetDlgItem(HWND dialog, int id);
// The length copied, without the NUL, cut to maxCount - 1 bytes.
int GetWindowText(HWND hwnd, char* text, int maxCount);
// A message for no window (a thread message) is not supported: FALSE.
BOOL PostMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// By command identifier only; 0xFFFF when there is no such item.
UINT GetMenuState(HMENU menu, UINT id, UINT flags);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
LONG _llseek(HFILE file, LONG offset, int origin);
DWORD GlobalSize(HGLOBAL memory);

// ---- The layer's test hooks --------------------------------------------------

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

// The record is kept only once a test asks for it, so the game itself
// never accumulates one.
void StartRecording();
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

// Called once each list chooser (ChooseFromList) is up and running its loop,
// with the chooser; the hook may send it keys and clicks.
using ChooserHook = std::function<void(QWidget* chooser)>;
void SetChooserHook(ChooserHook hook);

// Whether SetTextEmphasis last set a static control's text emphasized.
bool TextEmphasized(HWND hwnd);

// Answers open-file dialogs (GetOpenFileName) instead of a person. Each
// dialog takes answers from the front of the queue until it ends: a path is
// typed into the dialog's name field and Open pressed, "" presses Cancel. A
// dialog that refuses a name (it must exist, or its folder is missing) stays
// open and takes the next answer; a create prompt takes the next answer as
// its reply, "yes" to create, anything else to stay in the dialog. A dialog
// that finds the queue empty is cancelled, so no test waits for a person.
// Setting answers forgets the dialogs seen so far.
void AnswerFileDialogWith(std::vector<std::string> answers);
// Real dialogs again; forgets the answers left and the dialogs seen.
void StopAnsweringFileDialog();
std::size_t FileDialogAnswersLeft();

// One open-file dialog as the layer showed it while answers were set.
struct FileDialogSeen {
  std::string title;
  std::string directory;                                     // the folder it opened in
  std::vector<std::pair<std::string, std::string>> filters;  // description, patterns
  int filterIndex = 0;                                       // 1-based, the filter it opened with
  bool mustExist = false;
  bool createPrompt = false;
  std::string defaultExtension;
  std::vector<std::string> prompts;  // create prompts asked
  std::vector<std::string> notices;  // refusals shown
  bool accepted = false;             // the user pressed Open on a name that passed
  std::string chosen;                // the path given back; empty when the dialog failed
};
const std::vector<FileDialogSeen>& FileDialogsSeen();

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

// Chooses the language of TranslateText again, from the environment as it
// is now, with the catalogues in the given folder ("" for the program's own,
// as at start).
void ChooseLanguage(const std::string& catalogueFolder);

// Whether the loop paints at most once a display frame while the pointer
// moves (the default), or after every message as soon as its queue is
// empty; for tests that compare the two.
void PacePaints(bool paced);

// Starts the layer afresh between tests: every class and window, the queue,
// the record, the answers and hooks, the command channel and the help window
// go. Recording, once started, stays on for the run, and so does the memory
// of unsupported arguments already reported.
void ResetWindows();

}  // namespace platform::testing
