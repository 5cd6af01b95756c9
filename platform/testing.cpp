// SPDX-License-Identifier: MIT
// The record of visible calls, the capture and the test's message pump.
#include <QApplication>

#include "platform/state.h"

namespace platform {

// Collects calls into the test record while recording is on, and lets tests read it, copy a
// window's pixels, drain the queue and reset the layer. The flag sits in the run settings, so it
// outlives a reset that empties the record.
void Record(testing::RecordedCall call) {
  if (State().run.recording) State().tests.calls.push_back(std::move(call));
}

bool Recording() {
  return State().run.recording;
}

namespace testing {

void StartRecording() {
  State().run.recording = true;
}

void ClearRecord() {
  State().tests.calls.clear();
}

// This is the live list: a later recorded call may invalidate references to its elements.
const std::vector<RecordedCall>& Record() {
  return State().tests.calls;
}

std::vector<RecordedCall> RecordOf(CallKind kind) {
  std::vector<RecordedCall> matching;
  for (const RecordedCall& call : State().tests.calls) {
    if (call.kind == kind) matching.push_back(call);
  }
  return matching;
}

Image CaptureClient(HWND hwnd) {
  Image image;
  HWND__* window = Lookup(hwnd);
  if (!window || window->backing.isNull()) return image;
  const QImage& backing = window->backing;
  image.width = backing.width();
  image.height = backing.height();
  image.pixels.resize(static_cast<std::size_t>(image.width) * image.height);
  for (int y = 0; y < image.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(backing.constScanLine(y));
    // The top byte is forced to opaque: 0x00123456 becomes 0xFF123456.
    for (int x = 0; x < image.width; ++x)
      image.pixels[static_cast<std::size_t>(y) * image.width + x] = row[x] | 0xFF000000u;
  }
  return image;
}

void PumpMessages() {
  // Toolkit events go first, as handling them may queue messages for the loop below.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  while (!QueueEmpty() || PaintPending()) {
    if (!RunOneMessage(false)) break;
  }
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void ResetWindows() {
  ResetLayer();
  // Objects handed to deleteLater would otherwise wait for an event loop; this deletes them now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace testing

}  // namespace platform
