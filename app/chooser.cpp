// SPDX-License-Identifier: MIT
// The choice of a puzzle set and of a puzzle. The chooser lists the records
// of the play file by position: each entry is read from the file when the
// list shows it, and the solved keys of the whole set are read once, in
// large blocks, the first time a count or the next unsolved puzzle is
// asked for after the set was opened.
#include "app/chooser.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/filecommands.h"
#include "app/mainwnd.h"
#include "app/status.h"
#include "geometry/pixels.h"
#include "model/board.h"
#include "model/progress.h"
#include "model/puzzlename.h"
#include "model/setindex.h"
#include "model/validate.h"
#include "resources/commandids.h"
#include "resources/texts.h"

namespace {

std::vector<RecordKey> setKeys;
int setKeysRead;
char chosenSet[MAX_PATH];
// Messages go on while the list is up; a second list is not opened meanwhile.
int choosing;

const std::vector<RecordKey>& SetKeys() {
  if (!setKeysRead) {
    ReadRecordKeys(board.playFile, &setKeys);
    setKeysRead = 1;
  }
  return setKeys;
}

int Solved(const RecordKey& record) {
  return record.playable && WasSolved(record.key);
}

// The record shown as the silhouette, or -1: the one before the position.
long ShownRecord() {
  if (!board.playFile) return -1;
  const long position = std::ftell(board.playFile);
  return position > 0 ? (position - 1) / static_cast<long>(kRecordSize) : -1;
}

// An entry of the list: the record's silhouette, name and solved mark.
BOOL FillEntry(int index, CHOOSERENTRY* entry) {
  ShapeSet record{};
  if (!PeekRecord(board.playFile, index, &record)) return FALSE;
  const std::vector<RecordKey>& keys = SetKeys();
  entry->marked = static_cast<std::size_t>(index) < keys.size() && Solved(keys[index]) ? TRUE : FALSE;
  if (!PuzzleName(record, entry->name, sizeof entry->name)) entry->name[0] = '\0';
  if (RecordProblemOf(record) != kRecordSound) return TRUE;  // its number and name only
  entry->polygonCount = ShapeCount(record);
  for (int k = 0; k < entry->polygonCount; ++k) {
    entry->pointCounts[k] = VertexCount(record.shapes[k]);
    CopyShapetotype(entry->points[k], record.shapes[k]);
  }
  return TRUE;
}

void ChooseAndShow(HWND hwnd) {
  long solved, total;
  SolvedInSet(&solved, &total);
  char caption[64];
  std::snprintf(caption, sizeof caption, TranslateText(kChooserCount), solved, total);
  const int chosen = ChooseFromList(hwnd, TranslateText(kChooserTitle), caption, static_cast<int>(total),
                                    static_cast<int>(FirstUnsolvedRecord()), FillEntry);
  if (chosen < 0 || !board.playFile || !SeekRecord(board.playFile, chosen)) return;
  // As Next finds it on reaching it: the Next button usable, Prev where
  // there is a puzzle before it.
  EnableWindow(nextButton, TRUE);
  SendMessage(hwnd, WM_COMMAND, IDM_NEXT, MAKELPARAM(chosen == 0 ? 1 : 0, 0));
}

}  // namespace

void ForgetSetIndex() {
  setKeys.clear();
  setKeysRead = 0;
}

void SolvedInSet(long* solved, long* total) {
  const std::vector<RecordKey>& keys = SetKeys();
  *solved = 0;
  for (const RecordKey& record : keys) *solved += Solved(record);
  *total = static_cast<long>(keys.size());
}

long FirstUnsolvedRecord() {
  const std::vector<RecordKey>& keys = SetKeys();
  const long count = static_cast<long>(keys.size());
  const long shown = ShownRecord();
  const long from = shown >= 0 && shown < count ? shown : 0;
  for (long step = 0; step < count; ++step) {
    const long at = (from + step) % count;
    if (!Solved(keys[at])) return at;
  }
  return from;
}

void PlayAnotherSet(HWND hwnd) {
  if (board.editFile) return;
  chosenSet[0] = '\0';
  fileDialog.Flags = OFN_FILEMUSTEXIST;
  if (!PromptFileName(hwnd, chosenSet)) return;
  SendMessage(hwnd, WM_COMMAND, IDM_CLOSEPLAY, 0);
  std::memcpy(board.fileName, chosenSet, sizeof board.fileName);
  SendMessage(hwnd, WM_COMMAND, IDM_OPENPLAY, 0);
}

void ChoosePuzzle(HWND hwnd) {
  if (choosing || board.fileMode != kFilePlay || !board.playFile) return;
  choosing = 1;
  ChooseAndShow(hwnd);
  choosing = 0;
}

void InitMenuPopup(HWND hwnd) {
  HMENU menu = GetMenu(hwnd);
  EnableMenuItem(menu, IDM_PLAYSET, board.editFile ? MF_GRAYED : MF_ENABLED);
  EnableMenuItem(menu, IDM_CHOOSEPUZZLE,
                 board.fileMode == kFilePlay && board.playFile ? MF_ENABLED : MF_GRAYED);
}
