// SPDX-License-Identifier: MIT
// Between the open-file dialog and the answers a test gives in place of a
// person (testing.h).
#pragma once

#include <QDialog>
#include <string>

#include "platform/internal.h"

namespace platform {

// Whether a test answers the dialogs.
bool AnsweringFileDialog();
// The next answer into *answer; false when none is left.
bool TakeFileDialogAnswer(std::string* answer);
// Gives the dialog the next answer: a path typed into the name field and
// Open pressed, or Cancel for "" and for an empty queue.
void AnswerFileDialog(QDialog& dialog);

// A dialog opening takes the next place in the record of dialogs seen, by
// index, so that a dialog opened while it is up takes its own; the place is
// filled once the dialog ends. Nothing is kept while no test answers.
std::size_t NoteFileDialogOpened();
void NoteFileDialogSeen(std::size_t slot, testing::FileDialogSeen seen);

}  // namespace platform
