// SPDX-License-Identifier: MIT
// What the status line says, for play, for no play file, for editing, and
// for a record that cannot be a puzzle.
#include "app/status.h"

#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "app/chooser.h"
#include "app/solving.h"
#include "model/board.h"
#include "model/puzzlename.h"
#include "model/setfile.h"
#include "model/validate.h"
#include "resources/texts.h"

HWND statusLine;

namespace {

constexpr long kRecord = static_cast<long>(kRecordSize);
constexpr int kStatusLineId = 30;  // no command has it
constexpr int kBoardWidth = 640;
constexpr int kBoardHeight = 480;

struct SetFileNote {
  char name[MAX_PATH];
  long bytes;         // the play file's size when it was opened
  char failure[128];  // why it could not be opened, when not for want of a file
};

SetFileNote playSet;
SetFileNote editSet;
long shownEnd;   // the play file's position after the record shown; 0 none
int emphasized;  // whether the line shows a solve

void Note(SetFileNote& note) {
  std::snprintf(note.name, sizeof note.name, "%s", board.fileName);
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(note.name, error);
  note.bytes = error ? 0 : static_cast<long>(bytes);
}

// The name without its folder.
const char* BaseName(const char* path) {
  const char* slash = std::strrchr(path, '/');
  return slash ? slash + 1 : path;
}

long Records(long bytes) {
  return (bytes + kRecord - 1) / kRecord;
}

// A line of text built piece by piece, cut at its end.
struct Line {
  char* text;
  int size;
  int used;
};

void Append(Line& line, const char* format, ...) __attribute__((format(printf, 2, 3)));
void Append(Line& line, const char* format, ...) {
  if (line.used >= line.size - 1) return;
  va_list args;
  va_start(args, format);
  const int wrote = std::vsnprintf(line.text + line.used, line.size - line.used, format, args);
  va_end(args);
  if (wrote > 0) line.used = line.used + wrote < line.size - 1 ? line.used + wrote : line.size - 1;
}

// "cannot be a puzzle" and why, or 0 when the record can be shown.
const char* Unplayable(const ShapeSet& set, long shortBytes) {
  if (shortBytes) return TranslateText("it is a short record");
  switch (RecordProblemOf(set)) {
    case kRecordShapeCount:
      return TranslateText("its count of Shapes is outside 0 to 8");
    case kRecordVertexCount:
      return TranslateText("a Shape's count of vertices is outside 0 to 5");
    case kRecordNotFinite:
      return TranslateText("a coordinate is not a finite number");
    case kRecordBeyondBoard:
      return TranslateText("it does not fit on the board");
    default:
      return nullptr;
  }
}

void PlayText(Line& line) {
  if (!board.playFile) {
    if (playSet.failure[0]) {
      Append(line, TranslateText("No puzzle set is open: %s could not be opened (%s)."),
             BaseName(playSet.name), playSet.failure);
    } else {
      Append(line, TranslateText("No puzzle set is open: %s could not be opened."), BaseName(playSet.name));
    }
    return;
  }
  if (shownEnd <= 0) {
    Append(line, TranslateText("The puzzle set %s holds no puzzle."), BaseName(playSet.name));
    return;
  }
  const long total = Records(playSet.bytes > shownEnd ? playSet.bytes : shownEnd);
  Append(line, TranslateText("Puzzle %ld of %ld"), Records(shownEnd), total);
  if (const char* why = Unplayable(board.puzzle, shownEnd % kRecord)) {
    Append(line, TranslateText(" cannot be a puzzle: %s."), why);
    return;
  }
  char name[kMaxPuzzleName + 1];
  if (PuzzleName(board.puzzle, name, sizeof name)) Append(line, TranslateText(" - %s"), name);
  if (PuzzleSolvedNow()) {
    long solved, total;
    SolvedInSet(&solved, &total);
    Append(line, TranslateText(" - solved!"));
    Append(line, TranslateText(kSolvedCount), solved, total);
  } else if (SolvedBefore()) {
    Append(line, TranslateText(" - solved before"));
  }
}

void EditPosition(Line& line) {
  if (!board.editFile) {
    Append(line, TranslateText("No edit file is open"));
    return;
  }
  std::error_code error;
  const std::uintmax_t bytes = std::filesystem::file_size(editSet.name, error);
  const long total = Records(error ? 0 : static_cast<long>(bytes));
  const long at = std::ftell(board.editFile) / kRecord;  // the record last loaded or written
  Append(line, TranslateText("Editing %s"), BaseName(editSet.name));
  if (at > 0) {
    Append(line, TranslateText(", record %ld of %ld"), at, total < at ? at : total);
  } else {
    Append(line, TranslateText(", before record 1 of %ld"), total);
  }
}

// The live check of the pieces as they stand, naming the first problem.
void EditText(Line& line) {
  EditPosition(line);
  char name[kMaxPuzzleName + 1];
  if (PuzzleName(board.pieces, name, sizeof name)) Append(line, TranslateText(" \"%s\""), name);
  PuzzleFault fault;
  if (CheckPuzzle(board.pieces, &fault, 1) == 0) {
    Append(line, TranslateText(": the pieces make a good puzzle."));
    return;
  }
  char problem[320];
  FaultText(kFaultForLine, fault, problem, sizeof problem);
  Append(line, TranslateText(": %s."), problem);
}

}  // namespace

void CreateStatusLine(HWND hwnd) {
  const int height = HIWORD(static_cast<DWORD>(GetDialogBaseUnits())) + 6;
  statusLine =
      CreateWindow("STATIC", "", WS_CHILD | WS_VISIBLE | SS_LEFT, 0, kBoardHeight, kBoardWidth, height, hwnd,
                   reinterpret_cast<HMENU>(std::uintptr_t{kStatusLineId}), nullptr, nullptr);
  emphasized = 0;
}

void NotePlayFileOpened() {
  Note(playSet);
  ForgetSetIndex();
  const OpenFailure failure = LastOpenFailure();
  playSet.failure[0] = '\0';
  if (!board.playFile && (failure.why != kOpenError || failure.error != ENOENT))
    OpenFailureText(failure, playSet.failure, sizeof playSet.failure);
  shownEnd = 0;
  ForgetShownPuzzle();
}

void NoteSilhouetteRead() {
  shownEnd = board.playFile ? std::ftell(board.playFile) : 0;
  ShowPuzzle(board.puzzle);
  NoteBoardMoved();
}

void NoteEditFileOpened() {
  Note(editSet);
}

void StatusText(char* text, int size) {
  Line line{text, size, 0};
  text[0] = '\0';
  if (board.fileMode == kFilePlay) {
    if (PuzzleSolvedNow()) Append(line, "%s", kSolvedMark);
    PlayText(line);
  } else if (board.fileMode == kFileEdit) {
    EditText(line);
  } else {
    Append(line, TranslateText("No puzzle set is open."));
  }
}

void BoardSettled(HWND hwnd) {
  if (board.fileMode == kFilePlay && CheckDue()) CheckSolved(hwnd, shownEnd > 0 && shownEnd % kRecord == 0);
  char text[512];
  StatusText(text, sizeof text);
  SetWindowText(statusLine, text);
  // A solve shows at a glance: the mark, and the line in bold green.
  const int solve = board.fileMode == kFilePlay && PuzzleSolvedNow();
  if (solve != emphasized) SetTextEmphasis(statusLine, solve, RGB(0, 128, 0));
  emphasized = solve;
}
