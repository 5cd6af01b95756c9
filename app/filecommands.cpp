// SPDX-License-Identifier: MIT
// The puzzle set file commands as the window sees them: the menu states and
// buttons each command sets, the open-file dialog, the boxes that report the
// ends of a file and the failures, and the commands the buttons send. The
// records themselves are read and written by model/setfile.
//
// After each read or write the file position lies at the end of the record
// shown as the silhouette in play mode, or last loaded into or written from
// the pieces in edit mode.
//
// Play mode reports both ends of the file with "No More Game available". In
// edit mode the player's arrangement is work that a failure must not lose
// unseen: a write that fails or falls short, and a read or write with no edit
// file open, beep and say so in a box, and a failed read leaves the pieces
// as they were. Reading past the last record is not a failure: the pieces
// get the record buffer as it stands.
#include "app/filecommands.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/mainwnd.h"
#include "app/status.h"
#include "model/board.h"
#include "model/setfile.h"
#include "resources/commandids.h"

OPENFILENAME fileDialog;

namespace {

// Set while the dialog is up: a command that arrives meanwhile (another
// program may send one) gets no second dialog on the same buffer.
int prompting = 0;

// The menu state each opening and closing command gives, by identifier.
// Lists end with 0.
struct MenuStateRow {
  WPARAM command;
  UINT enabled[6];
  UINT grayed[9];
};

const MenuStateRow menuStates[] = {
    {IDM_OPENPLAY,
     {IDM_CLOSEPLAY, IDM_NEXT, IDM_PREV, 0},
     {IDM_OPENPLAYBYNAME, IDM_NEWEDIT, IDM_OPENEDIT, IDM_CLOSEEDIT, IDM_WRITERECORD, IDM_NEXTRECORD,
      IDM_PREVRECORD, IDM_REWRITERECORD, 0}},
    {IDM_CLOSEPLAY,
     {IDM_OPENPLAYBYNAME, IDM_NEWEDIT, IDM_OPENEDIT, 0},
     {IDM_CLOSEPLAY, IDM_NEXT, IDM_PREV, 0}},
    {IDM_NEWEDIT,
     {IDM_CLOSEEDIT, IDM_WRITERECORD, IDM_NEXTRECORD, IDM_PREVRECORD, IDM_REWRITERECORD, 0},
     {IDM_NEWEDIT, IDM_OPENEDIT, 0}},
    {IDM_OPENEDIT,
     {IDM_CLOSEEDIT, IDM_WRITERECORD, IDM_NEXTRECORD, IDM_PREVRECORD, IDM_REWRITERECORD, 0},
     {IDM_OPENPLAYBYNAME, IDM_NEWEDIT, IDM_OPENEDIT, 0}},
    {IDM_CLOSEEDIT,
     {IDM_OPENPLAYBYNAME, IDM_NEWEDIT, IDM_OPENEDIT, 0},
     {IDM_CLOSEEDIT, IDM_WRITERECORD, IDM_NEXTRECORD, IDM_PREVRECORD, IDM_REWRITERECORD, IDM_NEXTBUTTON, 0}},
};

void SetMenuState(HWND hwnd, WPARAM command) {
  HMENU menu = GetMenu(hwnd);
  for (const MenuStateRow& row : menuStates) {
    if (row.command != command) continue;
    for (const UINT* id = row.enabled; *id != 0; ++id) EnableMenuItem(menu, *id, MF_ENABLED);
    for (const UINT* id = row.grayed; *id != 0; ++id) EnableMenuItem(menu, *id, MF_GRAYED);
  }
}

void Repaint(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, TRUE);
}

void NoMoreGame(HWND hwnd) {
  MessageBox(hwnd, TranslateText("No More Game available"), TranslateText("Message"), MB_ICONHAND | MB_OK);
}

// A failure of a file command: a beep and a box that says what failed.
void ReportEditFailure(HWND hwnd, const std::string& text) {
  MessageBeep(0);
  MessageBox(hwnd, text.c_str(), TranslateText("Message"), MB_ICONEXCLAMATION | MB_OK);
}

// A box's text from a format in the user's language.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Format(const char* format, ...) {
  char text[2 * MAX_PATH + 512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  return text;
}

std::string Reason(int error) {
  return std::string("(") + std::strerror(error) + ")";
}

std::string Because(int error) {
  return " " + Reason(error) + ".";
}

// Why the last open failed, in brackets.
std::string OpenReason() {
  char text[128];
  OpenFailureText(LastOpenFailure(), text, sizeof text);
  return std::string("(") + text + ")";
}

// The edit file's name as it was opened: before each write it must still
// lead to the open file.
char editName[MAX_PATH];

// After the edit file was deleted, or deleted and replaced by another, a
// write would go into a file no name leads to, lost at close: it is told
// instead, with what was not done. 1 while the file is still there.
int EditFileStillThere(HWND hwnd, const char* notDone) {
  if (NameLeadsTo(editName, board.editFile)) return 1;
  ReportEditFailure(
      hwnd, Format(TranslateText(
                       "The puzzle set file %s was deleted or replaced since it was opened for editing: %s."),
                   editName, notDone));
  return 0;
}

// An edit file opened from fileName, or the failure told at once, naming
// the file and why. An empty name (the dialog was cancelled) opens nothing,
// silently.
void TakeEditFile(HWND hwnd, int use) {
  CloseSetFile(&board.editFile);
  board.editFile = OpenSetFile(board.fileName, use);
  if (board.editFile) {
    std::memcpy(editName, board.fileName, sizeof editName);
  } else if (board.fileName[0] != '\0') {
    const std::string because = " " + OpenReason() + ".";
    ReportEditFailure(hwnd, Format(TranslateText("The puzzle set file %s could not be opened for editing%s"),
                                   board.fileName, because.c_str()));
  }
}

// Loads the next record of the edit file into the pieces. Returns 0, with
// the pieces unchanged, when there is no edit file or the read failed.
int LoadEditRecord(HWND hwnd) {
  if (!board.editFile) {
    ReportEditFailure(hwnd, TranslateText("No puzzle set file is open for editing: no record was read."));
    return 0;
  }
  int error;
  ReadRecord(board.editFile, &error);
  if (error != 0) {
    ReportEditFailure(
        hwnd, TranslateText("The record could not be read from the puzzle set file") + Because(error));
    return 0;
  }
  std::memcpy(&board.pieces, board.ioRecord, kRecordSize);
  return 1;
}

// Writes the pieces as the record at the edit file's position.
void StoreEditRecord(HWND hwnd) {
  std::memcpy(board.ioRecord, &board.pieces, kRecordSize);
  if (!board.editFile) {
    ReportEditFailure(hwnd,
                      TranslateText("No puzzle set file is open for editing: the pieces were not written."));
    return;
  }
  if (!EditFileStillThere(hwnd, TranslateText("the pieces were not written"))) return;
  int error;
  if (!WriteRecord(board.editFile, &error)) {
    ReportEditFailure(
        hwnd, TranslateText("The pieces could not be written to the puzzle set file") + Because(error));
  }
}

// Empties fileName so that the dialog starts with an empty name, then asks.
int AskFileName(HWND hwnd, DWORD flags) {
  board.fileName[0] = '\0';
  fileDialog.Flags = flags;
  return PromptFileName(hwnd, board.fileName);
}

// ---- The commands ------------------------------------------------------------

void OpenPlayFileByName(HWND hwnd);
void OpenPlayFile(HWND hwnd);

void ClosePlayFile(HWND hwnd) {
  SetMenuState(hwnd, IDM_CLOSEPLAY);
  EnableWindow(nextButton, FALSE);
  EnableWindow(prevButton, FALSE);
  CloseSetFile(&board.playFile);
  board.fileMode = kFileNone;
  Repaint(hwnd);
}

void NextPuzzle(HWND hwnd, LPARAM lParam) {
  EnableWindow(prevButton, LOWORD(static_cast<DWORD>(lParam)) == 1 ? FALSE : TRUE);
  int error;
  if (ReadRecord(board.playFile, &error) == 0) {
    EnableWindow(nextButton, FALSE);
    MessageBeep(0);
    NoMoreGame(hwnd);
    return;
  }
  std::memcpy(&board.puzzle, board.ioRecord, kRecordSize);
  NoteSilhouetteRead();
  Repaint(hwnd);
}

void PrevPuzzle(HWND hwnd) {
  EnableWindow(nextButton, TRUE);
  if (!BackRecords(board.playFile, 2)) {
    RewindSetFile(board.playFile);
    MessageBeep(0);
    EnableWindow(prevButton, FALSE);
    NoMoreGame(hwnd);
    return;
  }
  int error;
  ReadRecord(board.playFile, &error);
  std::memcpy(&board.puzzle, board.ioRecord, kRecordSize);
  NoteSilhouetteRead();
  Repaint(hwnd);
}

void NewEditFile(HWND hwnd) {
  AskFileName(hwnd, OFN_CREATEPROMPT);  // a cancel goes on with the empty name
  TakeEditFile(hwnd, kOpenNewEdit);
  NoteEditFileOpened();
  board.fileMode = kFileEdit;
  SetMenuState(hwnd, IDM_NEWEDIT);
  EnableWindow(nextButton, FALSE);
}

void OpenEditFile(HWND hwnd) {
  if (!AskFileName(hwnd, OFN_FILEMUSTEXIST)) return;
  TakeEditFile(hwnd, kOpenEdit);
  NoteEditFileOpened();
  if (board.editFile) LoadEditRecord(hwnd);
  Repaint(hwnd);
  board.fileMode = kFileEdit;
  SetMenuState(hwnd, IDM_OPENEDIT);
  EnableWindow(nextButton, TRUE);
}

void CloseEditFile(HWND hwnd) {
  SetMenuState(hwnd, IDM_CLOSEEDIT);
  EnableWindow(nextButton, FALSE);
  CloseSetFile(&board.editFile);
}

void NextEditRecord(HWND hwnd) {
  if (LoadEditRecord(hwnd)) Repaint(hwnd);
  board.fileMode = kFileEdit;
}

// With fewer than two records before the position there is no record before
// the one shown: a beep, and nothing else changes.
void PrevEditRecord(HWND hwnd) {
  if (board.editFile && !BackRecords(board.editFile, 2)) {
    MessageBeep(0);
    board.fileMode = kFileEdit;
    return;
  }
  NextEditRecord(hwnd);
}

// With no whole record before the position there is nothing to rewrite, and
// writing elsewhere could break a record: the pieces are not written, and
// the box says so.
void RewriteEditRecord(HWND hwnd) {
  if (board.editFile && !EditFileStillThere(hwnd, TranslateText("the pieces were not written"))) return;
  if (board.editFile && !BackRecords(board.editFile, 1)) {
    std::memcpy(board.ioRecord, &board.pieces, kRecordSize);
    ReportEditFailure(
        hwnd,
        TranslateText("There is no record before the position to rewrite: the pieces were not written."));
    return;
  }
  StoreEditRecord(hwnd);
}

// The box of an append that stopped short: why, and how many records got in.
void ReportAppendFailure(HWND hwnd, const char* what, int error, const AppendCount& count) {
  ReportEditFailure(hwnd, what + Because(error) + " " +
                              Format(TranslateText("%ld of %ld records were appended."),
                                     static_cast<long>(count.landed), static_cast<long>(count.total)));
}

// Appends the records of another file, which it only reads, to the edit
// file; the edit file itself, chosen under whatever name, is appended once.
void AppendFile(HWND hwnd) {
  AskFileName(hwnd, OFN_CREATEPROMPT);  // a cancel goes on with the empty name
  CloseSetFile(&board.mergeFile);
  board.mergeFile = OpenSetFile(board.fileName, kOpenMerge);
  const std::string openReason = OpenReason();
  if (!board.editFile) {
    CloseSetFile(&board.mergeFile);
    ReportEditFailure(hwnd, TranslateText("No puzzle set file is open for editing: nothing was appended."));
    return;
  }
  if (!EditFileStillThere(hwnd, TranslateText("nothing was appended"))) {
    CloseSetFile(&board.mergeFile);
    return;
  }
  if (!board.mergeFile && board.fileName[0] != '\0') {
    ReportEditFailure(
        hwnd, Format(TranslateText("The file to append, %s, could not be opened %s: nothing was appended."),
                     board.fileName, openReason.c_str()));
  }
  int error;
  AppendCount count;
  const int ended = AppendRecords(board.editFile, board.mergeFile, &error, &count);
  if (ended == kAppendReadFailed) {
    ReportAppendFailure(hwnd, TranslateText("The file to append could not be read to its end"), error, count);
  } else if (ended == kAppendWriteFailed) {
    ReportAppendFailure(hwnd, TranslateText("The records could not be appended to the puzzle set file"),
                        error, count);
  }
  CloseSetFile(&board.mergeFile);
}

void NextButton(HWND hwnd) {
  SendMessage(hwnd, WM_COMMAND, board.fileMode == kFilePlay ? IDM_NEXT : IDM_NEXTRECORD, 0);
}

void PrevButton(HWND hwnd) {
  SendMessage(hwnd, WM_COMMAND, board.fileMode == kFilePlay ? IDM_PREV : IDM_PREVRECORD, 0);
}

void OpenPlayFileByName(HWND hwnd) {
  if (!AskFileName(hwnd, OFN_FILEMUSTEXIST)) return;
  OpenPlayFile(hwnd);
}

// A play file that is no puzzle set (a folder, a FIFO, a device, a socket)
// or a loop of links is told with the reason; it then shows no puzzle, as a
// missing one does.
void TellUnplayable(HWND hwnd) {
  const OpenFailure failure = LastOpenFailure();
  if (failure.why != kOpenNotRegular && failure.error != ELOOP) return;
  ReportEditFailure(hwnd, Format(TranslateText("The puzzle set file %s cannot be played %s."), board.fileName,
                                 OpenReason().c_str()));
}

void OpenPlayFile(HWND hwnd) {
  CloseSetFile(&board.playFile);
  board.playFile = OpenSetFile(board.fileName, kOpenPlay);
  NotePlayFileOpened();
  if (!board.playFile) TellUnplayable(hwnd);
  board.fileMode = kFilePlay;
  SetMenuState(hwnd, IDM_OPENPLAY);
  EnableWindow(nextButton, TRUE);
  // The low word 1 marks the first read after an open.
  SendMessage(hwnd, WM_COMMAND, IDM_NEXT, MAKELPARAM(1, 1));
}

}  // namespace

void InitFileDialog(HWND owner) {
  fileDialog = OPENFILENAME{};
  fileDialog.lStructSize = 72;  // the record's size in the 16-bit interface
  fileDialog.hwndOwner = owner;
  fileDialog.hInstance = nullptr;
  fileDialog.lpstrFilter = "Text Files (*.GDB)\0*.gdb\0All Files (*.*)\0*.*\0";
  fileDialog.lpstrCustomFilter = nullptr;
  fileDialog.nMaxCustFilter = 0;
  fileDialog.nFilterIndex = 0;
  fileDialog.lpstrFile = nullptr;
  // The whole of fileName: a path the platform accepts always fits.
  fileDialog.nMaxFile = sizeof(board.fileName);
  fileDialog.lpstrFileTitle = nullptr;
  fileDialog.nMaxFileTitle = 14;
  fileDialog.lpstrInitialDir = nullptr;
  fileDialog.lpstrTitle = nullptr;
  fileDialog.Flags = 0;
  fileDialog.nFileOffset = 0;
  fileDialog.nFileExtension = 0;
  fileDialog.lpstrDefExt = "txt";
  fileDialog.lCustData = 0;
  fileDialog.lpfnHook = nullptr;
  fileDialog.lpTemplateName = nullptr;
}

int PromptFileName(HWND owner, char* name) {
  if (prompting) return 0;
  fileDialog.hwndOwner = owner;
  fileDialog.lpstrFile = name;
  prompting = 1;
  const BOOL chosen = GetOpenFileName(&fileDialog);
  prompting = 0;
  return chosen ? 1 : 0;
}

void FileCommand(HWND hwnd, WPARAM id, LPARAM lParam) {
  switch (id) {
    case IDM_OPENPLAYBYNAME:
      OpenPlayFileByName(hwnd);
      break;
    case IDM_OPENPLAY:
      OpenPlayFile(hwnd);
      break;
    case IDM_CLOSEPLAY:
      ClosePlayFile(hwnd);
      break;
    case IDM_NEXT:
      NextPuzzle(hwnd, lParam);
      break;
    case IDM_PREV:
      PrevPuzzle(hwnd);
      break;
    case IDM_NEWEDIT:
      NewEditFile(hwnd);
      break;
    case IDM_OPENEDIT:
      OpenEditFile(hwnd);
      break;
    case IDM_CLOSEEDIT:
      CloseEditFile(hwnd);
      break;
    case IDM_WRITERECORD:
      StoreEditRecord(hwnd);
      break;
    case IDM_NEXTRECORD:
      NextEditRecord(hwnd);
      break;
    case IDM_PREVRECORD:
      PrevEditRecord(hwnd);
      break;
    case IDM_REWRITERECORD:
      RewriteEditRecord(hwnd);
      break;
    case IDM_NEXTBUTTON:
      NextButton(hwnd);
      break;
    case IDM_PREVBUTTON:
      PrevButton(hwnd);
      break;
    case IDM_APPEND:
      AppendFile(hwnd);
      break;
    default:
      break;
  }
}
