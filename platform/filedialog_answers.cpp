// SPDX-License-Identifier: MIT
// The answers a test gives the open-file dialog, and the record of the
// dialogs it saw.
#include <QLineEdit>
#include <utility>

#include "platform/filedialog.h"
#include "platform/state.h"

namespace platform {

namespace {

// Scripts the open-file dialog from one queue of answers and records each dialog in a slot
// reserved at opening. The typed paths and the replies to the create prompt share that queue, so
// their order matters: "new.txt", "yes" names a missing file, then agrees to create it.
constexpr std::size_t kNoSlot = ~std::size_t{0};

}  // namespace

bool AnsweringFileDialog() {
  return State().tests.answeringFileDialog;
}

bool TakeFileDialogAnswer(std::string* answer) {
  std::deque<std::string>& queue = State().tests.fileDialogAnswers;
  if (queue.empty()) return false;
  *answer = queue.front();
  queue.pop_front();
  return true;
}

void AnswerFileDialog(QDialog& dialog) {
  std::string answer;
  if (!TakeFileDialogAnswer(&answer)) {
    // Running out of answers must close the dialog, or GetOpenFileName would loop forever waiting
    // for it to finish.
    dialog.reject();
    return;
  }
  auto* edit = dialog.findChild<QLineEdit*>("fileNameEdit");
  if (answer.empty() || !edit) {
    dialog.reject();
    return;
  }
  edit->setText(QString::fromLocal8Bit(answer.c_str()));
  // Virtual, so OpenFileDialog's checks run and may take the next answer for a prompt. A refused
  // name leaves the dialog open for another answer.
  dialog.accept();
}

std::size_t NoteFileDialogOpened() {
  TestHooks& tests = State().tests;
  if (!tests.answeringFileDialog) return kNoSlot;
  tests.fileDialogsSeen.push_back({});
  return tests.fileDialogsSeen.size() - 1;
}

void NoteFileDialogSeen(std::size_t slot, testing::FileDialogSeen seen) {
  std::vector<testing::FileDialogSeen>& all = State().tests.fileDialogsSeen;
  // The record may have been cleared while the dialog was up, leaving its slot out of range.
  if (slot != kNoSlot && slot < all.size()) all[slot] = std::move(seen);
}

namespace testing {

void AnswerFileDialogWith(std::vector<std::string> answers) {
  TestHooks& tests = State().tests;
  tests.answeringFileDialog = true;
  tests.fileDialogAnswers.assign(answers.begin(), answers.end());
  tests.fileDialogsSeen.clear();
}

void StopAnsweringFileDialog() {
  TestHooks& tests = State().tests;
  tests.answeringFileDialog = false;
  tests.fileDialogAnswers.clear();
  tests.fileDialogsSeen.clear();
}

std::size_t FileDialogAnswersLeft() {
  return State().tests.fileDialogAnswers.size();
}

// The reference is to the live record, which later dialogs and resets change.
const std::vector<FileDialogSeen>& FileDialogsSeen() {
  return State().tests.fileDialogsSeen;
}

}  // namespace testing

}  // namespace platform
