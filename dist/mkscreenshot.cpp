// SPDX-License-Identifier: MIT
// mkscreenshot DATA OUT.png: the screenshot for the software catalogue,
// taken from the real game window on Qt's offscreen platform. It starts the
// game in a scratch folder holding the default files of DATA, steps with Next
// to the puzzle in which most pieces lie unturned (the last of equals, the
// harder figure), drags those pieces onto their places with the mouse, and
// writes the window as it shows inside its frame.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "app/winmain.h"
#include "model/board.h"
#include "platform/imagefile.h"
#include "platform/internal.h"
#include "platform/testing.h"
#include "resources/commandids.h"

namespace {

constexpr int kDragSteps = 8;

HINSTANCE__ instance;

GeoPoint Centre(const Shape& shape) {
  GeoPoint centre{};
  const int count = VertexCount(shape);
  for (int j = 0; j < count; ++j) {
    centre.x += shape.vertices[j].x / count;
    centre.y += shape.vertices[j].y / count;
  }
  return centre;
}

// Whether target is shape moved without turning or flipping, vertex for vertex.
bool IsMoved(const Shape& shape, const Shape& target) {
  if (VertexCount(shape) != VertexCount(target) || VertexCount(shape) == 0) return false;
  const double dx = target.vertices[0].x - shape.vertices[0].x;
  const double dy = target.vertices[0].y - shape.vertices[0].y;
  for (int j = 1; j < VertexCount(shape); ++j) {
    if (std::abs(target.vertices[j].x - shape.vertices[j].x - dx) > 1e-6) return false;
    if (std::abs(target.vertices[j].y - shape.vertices[j].y - dy) > 1e-6) return false;
  }
  return true;
}

void Mouse(UINT message, double x, double y, WPARAM keys) {
  SendMessage(mainWindow, message, keys, MAKELPARAM(static_cast<int>(x), static_cast<int>(y)));
  platform::testing::PumpMessages();
}

// A press at the piece's centre, well away from its edges, and a drag.
void DragPiece(int k, const Shape& target) {
  const GeoPoint from = Centre(board.pieces.shapes[k]);
  const GeoPoint to = Centre(target);
  Mouse(WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
  for (int step = 1; step <= kDragSteps; ++step) {
    const double t = static_cast<double>(step) / kDragSteps;
    Mouse(WM_MOUSEMOVE, from.x + t * (to.x - from.x), from.y + t * (to.y - from.y), MK_LBUTTON);
  }
  Mouse(WM_LBUTTONUP, to.x, to.y, 0);
}

// The record of the default set with the most pieces that a drag alone puts
// in place.
int PictureRecord() {
  std::FILE* file = std::fopen("tgwsets.gdb", "rb");
  if (!file) return 0;
  int best = 0, bestCount = -1;
  ShapeSet record;
  for (int r = 0; std::fread(&record, sizeof record, 1, file) == 1; ++r) {
    int count = 0;
    for (int k = 0; k < ShapeCount(board.pieces) && k < ShapeCount(record); ++k)
      count += IsMoved(board.pieces.shapes[k], record.shapes[k]);
    if (count >= bestCount) {
      best = r;
      bestCount = count;
    }
  }
  std::fclose(file);
  return best;
}

bool CopyDefaults(const QString& data, const QString& folder) {
  for (const char* name : {"tgwsets.gdb", "tgwpriml.bmp", "tgwasp.bmp"}) {
    if (!QFile::copy(data + "/" + name, folder + "/" + name)) return false;
  }
  return true;
}

void StartGame() {
  platform::testing::SetMessageBoxAnswer(
      [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
  platform::testing::SetDialogHook([](HWND dialog) { SendMessage(dialog, WM_COMMAND, 0, 0); });  // Continue
  appInstance = &instance;
  OpenLog();
  RegisterMainClass(appInstance);
  mainWindow = CreateMainWindow(appInstance);
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  UpdateWindow(mainWindow);
  platform::testing::PumpMessages();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: mkscreenshot DATA OUT.png\n");
    return 2;
  }
  const QString out = QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[2]));
  QTemporaryDir folder;
  const QString runtime = folder.path() + "/runtime";
  if (!folder.isValid() || ::mkdir(runtime.toLocal8Bit().constData(), 0700) != 0 ||
      !CopyDefaults(QString::fromLocal8Bit(argv[1]), folder.path()) ||
      ::chdir(folder.path().toLocal8Bit().constData()) != 0) {
    std::fprintf(stderr, "mkscreenshot: could not prepare a folder with the files of %s\n", argv[1]);
    return 1;
  }
  // The game's command channel opens in this private folder, never beside a running game's.
  ::setenv("XDG_RUNTIME_DIR", runtime.toLocal8Bit().constData(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication application(argc, argv);

  StartGame();
  if (!mainWindow) return 1;
  const int record = PictureRecord();
  for (int i = 0; i < record; ++i) SendMessage(mainWindow, WM_COMMAND, IDM_NEXT, 0);
  platform::testing::PumpMessages();
  const ShapeSet puzzle = board.puzzle;
  for (int k = 0; k < ShapeCount(board.pieces) && k < ShapeCount(puzzle); ++k) {
    if (IsMoved(board.pieces.shapes[k], puzzle.shapes[k])) DragPiece(k, puzzle.shapes[k]);
  }
  const BOOL saved = SaveWindowImage(mainWindow, out.toLocal8Bit().constData());
  DestroyWindow(mainWindow);
  if (logFile) std::fclose(logFile);
  if (!saved) std::fprintf(stderr, "mkscreenshot: could not write %s\n", argv[2]);
  return saved ? 0 : 1;
}
