// SPDX-License-Identifier: MIT
// The cost of the gestures as the player feels it: one mouse move (or two,
// as the loop paints them at 125 Hz) through the window procedure and the
// paint of what it invalidated, on the real game window (offscreen,
// 640 x 480), and the hit test over the seven pieces; one solved check;
// opening a puzzle set and stepping through it with Next and Prev, on a set
// of 64 records and on one of 100 000, and the puzzle chooser's opening on
// both; a release and Next on far-off silhouettes; reading the progress
// file. Prints the median time per step and the peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QPoint>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "app/chooser.h"
#include "app/winmain.h"
#include "geometry/lines.h"
#include "model/board.h"
#include "model/progress.h"
#include "model/solved.h"
#include "platform/internal.h"
#include "platform/testing.h"
#include "resources/commandids.h"
#include "tests/support/headless.h"

namespace {

HINSTANCE__ benchInstance;

LRESULT Mouse(UINT message, int x, int y, WPARAM keys = 0) {
  return SendMessage(mainWindow, message, keys, MAKELPARAM(x, y));
}

void StartingLayout() {
  SendMessage(mainWindow, WM_COMMAND, IDM_INITIAL, 0);
  platform::testing::PumpMessages();
  platform::testing::ClearRecord();
}

// A step ends as in the game's message loop: the paint of what the move
// invalidated, then the toolkit showing the painted area. (UpdateWindow
// alone would leave the toolkit's part pending, piling up from step to
// step, which the game never does.)
void PaintNow() {
  platform::testing::PumpMessages();
}

// The drag walks round a rectangle of 160 x 100 pixels, 2 pixels a step,
// so that a step rarely goes where an earlier one went: 260 steps a lap.
QPoint PathPoint(std::size_t step) {
  const int d = static_cast<int>(step % 260) * 2;
  if (d < 160) return QPoint(40 + d, 140);
  if (d < 260) return QPoint(200, 140 + (d - 160));
  if (d < 420) return QPoint(200 - (d - 260), 240);
  return QPoint(40, 240 - (d - 420));
}

// A drag of piece 0 (a large triangle), with Group Move off or on, and a
// paint after each move or, as the loop paints once a display frame, after
// every few moves.
void Drag(benchmark::State& state, std::uint8_t group, int movesPerPaint = 1) {
  StartingLayout();
  board.groupMove = group;
  Mouse(WM_LBUTTONDOWN, 40, 140, MK_LBUTTON);
  std::size_t step = 0;
  for (auto _ : state) {
    for (int move = 0; move < movesPerPaint; ++move) {
      const QPoint at = PathPoint(++step);
      Mouse(WM_MOUSEMOVE, at.x(), at.y(), MK_LBUTTON);
    }
    PaintNow();
  }
  const QPoint at = PathPoint(step);
  Mouse(WM_LBUTTONUP, at.x(), at.y());
  board.groupMove = 0;
  platform::testing::PumpMessages();
}

void BM_DragOnePiece(benchmark::State& state) {
  Drag(state, 0);
}

void BM_DragGroup(benchmark::State& state) {
  Drag(state, 1);
}

// Two moves to a paint: a mouse sending a move every 8 ms, a display
// showing a frame every 16 ms.
void BM_DragTwoMovesAPaint(benchmark::State& state) {
  Drag(state, 0, 2);
}

// Piece 0 turned about a point inside it, 20 pixels of travel a step.
void BM_RotationStep(benchmark::State& state) {
  StartingLayout();
  Mouse(WM_RBUTTONDOWN, 40, 140, MK_RBUTTON);
  Mouse(WM_RBUTTONUP, 40, 140);
  Mouse(WM_RBUTTONDBLCLK, 40, 140, MK_RBUTTON);
  Mouse(WM_MOUSEMOVE, 300, 140, MK_RBUTTON);
  std::size_t step = 0;
  for (auto _ : state) {
    const int x = (step & 1) ? 300 : 320;
    Mouse(WM_MOUSEMOVE, x, 140, MK_RBUTTON);
    PaintNow();
    ++step;
  }
  Mouse(WM_RBUTTONUP, 300, 140);
  platform::testing::PumpMessages();
}

// The hit test of a press: a point that lies in none of the seven pieces,
// so every one of them is tested, and a point in the last one.
void BM_HitTestShapeSet(benchmark::State& state) {
  StartingLayout();
  GeoPoint point{};
  point.x = state.range(0) ? 100.0 : 300.0;
  point.y = state.range(0) ? 220.0 : 400.0;
  std::int16_t index = -1;
  for (auto _ : state) {
    GeoLine edgeLine{};
    EdgeProximity proximity{};
    benchmark::DoNotOptimize(HitTestShapeSet(point, board.pieces, index, edgeLine, proximity));
    benchmark::DoNotOptimize(index);
  }
}

// The default set's records, read once.
const std::vector<ShapeSet>& DefaultRecords() {
  static const std::vector<ShapeSet> records = [] {
    std::vector<ShapeSet> all;
    std::FILE* file = std::fopen("tgwsets.gdb", "rb");
    ShapeSet record;
    while (file && std::fread(&record, 1, kRecordSize, file) == kRecordSize) all.push_back(record);
    if (file) std::fclose(file);
    return all;
  }();
  return records;
}

// One solved check of every puzzle of the default set in turn: pieces that
// lie on the silhouette's Shapes (the answer comes from the pieces alone),
// the same figure turned a half turn about its middle (every piece is off its
// Shape, so the cover is measured row by row over the whole figure), and
// the starting layout (far from the figure, turned away at once).
void BM_SolvedCheck(benchmark::State& state) {
  const std::vector<ShapeSet>& records = DefaultRecords();
  if (records.empty()) {
    state.SkipWithError("no default puzzle set");
    return;
  }
  std::vector<ShapeSet> pieces = records;
  for (std::size_t r = 0; r < records.size(); ++r) {
    if (state.range(0) == 2) pieces[r] = board.pieces;
    if (state.range(0) != 1) continue;
    for (int k = 0; k < ShapeCount(pieces[r]); ++k) {
      Shape& shape = pieces[r].shapes[k];
      for (int v = 0; v < VertexCount(shape); ++v) {
        shape.vertices[v].x = 770 - shape.vertices[v].x;
        shape.vertices[v].y = 480 - shape.vertices[v].y;
      }
    }
  }
  std::size_t r = 0;
  for (auto _ : state) {
    PieceMatch match;
    benchmark::DoNotOptimize(PuzzleSolved(pieces[r], records[r], &match));
    r = (r + 1) % records.size();
  }
}

// A puzzle set of the given number of records, made of the default set's
// records repeated; the file is sparse where nothing is read, so a big set
// costs no time to make.
std::string MakeSet(long records) {
  const std::string name = "set-" + std::to_string(records) + ".gdb";
  std::FILE* file = std::fopen(name.c_str(), "wb");
  const std::vector<ShapeSet>& some = DefaultRecords();
  const long first = records / 2 - 32;
  if (!file || some.empty()) return name;
  std::fseek(file, first * static_cast<long>(kRecordSize), SEEK_SET);
  for (long r = first; r < first + 64; ++r) std::fwrite(&some[r % some.size()], 1, kRecordSize, file);
  std::fclose(file);
  std::filesystem::resize_file(name, static_cast<std::uintmax_t>(records) * kRecordSize);
  return name;
}

void OpenSet(const std::string& name) {
  std::strcpy(board.fileName, name.c_str());
  SendMessage(mainWindow, WM_COMMAND, 2, 0);
  platform::testing::PumpMessages();
}

// Open (command 2, which shows the first record) of a set of range(0) records.
void BM_OpenSet(benchmark::State& state) {
  const std::string name = MakeSet(state.range(0));
  for (auto _ : state) OpenSet(name);
  std::strcpy(board.fileName, "tgwsets.gdb");
  OpenSet(board.fileName);
}

// Next and Prev in turn in the middle of a set of range(0) records, each
// with the repaint it asks for.
void BM_NextPrev(benchmark::State& state) {
  const std::string name = MakeSet(state.range(0));
  OpenSet(name);
  std::fseek(board.playFile, (state.range(0) / 2) * static_cast<long>(kRecordSize), SEEK_SET);
  std::size_t step = 0;
  for (auto _ : state) {
    SendMessage(mainWindow, WM_COMMAND, (step++ & 1) ? 5 : 4, 0);
    platform::testing::PumpMessages();
  }
  std::strcpy(board.fileName, "tgwsets.gdb");
  OpenSet(board.fileName);
}

// The puzzle chooser on a set of range(0) records, from the command to its
// first frame drawn (the entries in view read and painted), then closed;
// with range(1) 1 the set's solved keys are read afresh each time, as at
// the first opening after the set was opened, with 0 they are known.
void BM_OpenChooser(benchmark::State& state) {
  const std::string name = MakeSet(state.range(0));
  OpenSet(name);
  platform::testing::SetChooserHook([](QWidget* chooser) {
    benchmark::DoNotOptimize(chooser->grab());
    static_cast<QDialog*>(chooser)->reject();
  });
  for (auto _ : state) {
    if (state.range(1)) ForgetSetIndex();
    SendMessage(mainWindow, WM_COMMAND, IDM_CHOOSEPUZZLE, 0);
  }
  platform::testing::SetChooserHook(nullptr);
  std::strcpy(board.fileName, "tgwsets.gdb");
  OpenSet(board.fileName);
}

// The worst a puzzle file can ask of a paint: pieces and silhouette of
// eight pentagons each that cross themselves from corner to corner of the
// square polygons are cut to, with Solve's outlines, every region built
// afresh (the sets move a pixel a step, to and fro over more places than
// polygons are kept).
ShapeSet HostileSet(int seed) {
  ShapeSet set{};
  set.count = kMaxShapes;
  const double far = 4160;
  for (int k = 0; k < kMaxShapes; ++k) {
    Shape& shape = set.shapes[k];
    shape.count = kMaxVertices;
    const double lean = (k + seed) * 97 % 8320 - far;
    const double xy[kMaxVertices][2] = {{-far, -far}, {far, lean}, {-far, far}, {lean, -far}, {far, far}};
    for (int v = 0; v < kMaxVertices; ++v) {
      shape.vertices[v].x = xy[v][0];
      shape.vertices[v].y = xy[v][1];
    }
  }
  return set;
}

void BM_PaintHostileRecord(benchmark::State& state) {
  const BoardState saved = board;
  board.pieces = HostileSet(0);
  board.puzzle = HostileSet(3);
  board.fileMode = kFilePlay;
  board.solveState = 2;
  static int shift = 0;  // on from the last run, so that no run finds its polygons kept
  for (auto _ : state) {
    ++shift;
    for (ShapeSet* set : {&board.pieces, &board.puzzle}) {
      for (Shape& shape : set->shapes) {
        for (GeoPoint& vertex : shape.vertices) vertex.x += (shift / 64) % 2 ? -1 : 1;
      }
    }
    board.puzzleStyle.border = 1;
    InvalidateRect(mainWindow, nullptr, TRUE);
    PaintNow();
  }
  board = saved;
  InvalidateRect(mainWindow, nullptr, TRUE);
  PaintNow();
}

// Records a file may hold that ask the most of the solved check, whose
// rows follow the silhouette: a zero-width Shape from y = -1e300 to 1e300
// (one row more no longer changes y there), one from -1e7 to 1e7, and a
// sliver of 100 000 rows. Each silhouette lies across the starting layout,
// so the pieces are within its rows and the cover would be measured.
ShapeSet FarOffRecord(int kind) {
  const double reach[] = {1e300, 1e7, 5e4};
  const double middle = kind == 2 ? 480 - 5e4 : 0;
  ShapeSet set{};
  set.count = 1;
  Shape& shape = set.shapes[0];
  shape.count = 3;
  const double xy[3][2] = {{300, middle - reach[kind]}, {300, middle + reach[kind]}, {300, 240}};
  for (int v = 0; v < 3; ++v) {
    shape.vertices[v].x = xy[v][0];
    shape.vertices[v].y = xy[v][1];
  }
  return set;
}

// The solved check itself on a far-off silhouette, the pieces in their
// starting layout across its rows: what a release would cost, were the
// record not told as one that does not fit.
void BM_FarOffSolvedCheck(benchmark::State& state) {
  const ShapeSet puzzle = FarOffRecord(static_cast<int>(state.range(0)));
  StartingLayout();
  for (auto _ : state) {
    PieceMatch match;
    benchmark::DoNotOptimize(PuzzleSolved(board.pieces, puzzle, &match));
  }
}

// A set of 64 copies of far-off record kind, opened for play.
void OpenFarOffSet(int kind) {
  const std::string name = "far-" + std::to_string(kind) + ".gdb";
  std::FILE* file = std::fopen(name.c_str(), "wb");
  const ShapeSet record = FarOffRecord(kind);
  for (int r = 0; file && r < 64; ++r) std::fwrite(&record, 1, kRecordSize, file);
  if (file) std::fclose(file);
  OpenSet(name);
}

void CloseFarOffSet() {
  std::strcpy(board.fileName, "tgwsets.gdb");
  OpenSet(board.fileName);
}

// A release of a piece while the far-off silhouette is shown (press and
// release on piece 0 of the starting layout, with the paint and the check
// that follow).
void BM_FarOffRelease(benchmark::State& state) {
  OpenFarOffSet(static_cast<int>(state.range(0)));
  StartingLayout();
  for (auto _ : state) {
    Mouse(WM_LBUTTONDOWN, 40, 140, MK_LBUTTON);
    Mouse(WM_LBUTTONUP, 40, 140);
    PaintNow();
  }
  CloseFarOffSet();
}

// Next and Prev in turn through the far-off records, each with its check
// and repaint.
void BM_FarOffNextPrev(benchmark::State& state) {
  OpenFarOffSet(static_cast<int>(state.range(0)));
  StartingLayout();
  SendMessage(mainWindow, WM_COMMAND, 4, 0);
  std::size_t step = 0;
  for (auto _ : state) {
    SendMessage(mainWindow, WM_COMMAND, (step++ & 1) ? 5 : 4, 0);
    platform::testing::PumpMessages();
  }
  CloseFarOffSet();
}

// Reading the progress file, as start-up does: none, 300 MB of NULs (a
// sparse file), and 300 000 keys.
void BM_LoadProgress(benchmark::State& state) {
  std::filesystem::remove(kProgressFile);
  if (state.range(0) == 1) {
    std::FILE* file = std::fopen(kProgressFile, "wb");
    if (file) std::fclose(file);
    std::filesystem::resize_file(kProgressFile, 300u << 20);
  } else if (state.range(0) == 2) {
    std::FILE* file = std::fopen(kProgressFile, "wb");
    for (unsigned k = 0; file && k < 300000; ++k) std::fprintf(file, "%016llx\n", 0x9e3779b97f4a7c15ull * k);
    if (file) std::fclose(file);
  }
  for (auto _ : state) benchmark::DoNotOptimize(LoadProgress());
  std::filesystem::remove(kProgressFile);
  LoadProgress();
}

void Steps(benchmark::internal::Benchmark* b) {
  b->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);
}

BENCHMARK(BM_DragOnePiece)->Apply(Steps);
BENCHMARK(BM_DragGroup)->Apply(Steps);
BENCHMARK(BM_DragTwoMovesAPaint)->Apply(Steps);
BENCHMARK(BM_RotationStep)->Apply(Steps);
BENCHMARK(BM_HitTestShapeSet)->ArgName("hit_last")->Arg(0)->Arg(1)->Apply(Steps);
BENCHMARK(BM_SolvedCheck)->ArgName("on_shapes0_turned1_layout2")->Arg(0)->Arg(1)->Arg(2)->Apply(Steps);
BENCHMARK(BM_OpenSet)->ArgName("records")->Arg(64)->Arg(100000)->Apply(Steps);
BENCHMARK(BM_NextPrev)->ArgName("records")->Arg(64)->Arg(100000)->Apply(Steps);
BENCHMARK(BM_OpenChooser)->ArgNames({"records", "fresh"})->ArgsProduct({{64, 100000}, {1, 0}})->Apply(Steps);
BENCHMARK(BM_PaintHostileRecord)->Apply(Steps);
BENCHMARK(BM_FarOffRelease)->ArgName("far_1e300_1e7_sliver")->Arg(0)->Arg(1)->Arg(2)->Apply(Steps);
BENCHMARK(BM_LoadProgress)->ArgName("none0_nuls1_keys2")->Arg(0)->Arg(1)->Arg(2)->Apply(Steps);
BENCHMARK(BM_FarOffSolvedCheck)->ArgName("far_1e300_1e7_sliver")->Arg(0)->Arg(1)->Arg(2)->Apply(Steps);
BENCHMARK(BM_FarOffNextPrev)->ArgName("far_1e300_1e7_sliver")->Arg(0)->Arg(1)->Arg(2)->Apply(Steps);

// A silhouette for the paints to include should the default puzzle set be
// missing: the starting layout, moved to the right.
const char* EnsureSilhouette() {
  if (board.puzzle.count > 0) return "the first puzzle of the default set";
  board.puzzle = board.pieces;
  for (int i = 0; i < ShapeCount(board.puzzle); ++i) {
    Shape& shape = board.puzzle.shapes[i];
    for (int v = 0; v < VertexCount(shape); ++v) {
      shape.vertices[v].x += 250;
      shape.vertices[v].y += 50;
    }
  }
  return "the starting layout, moved";
}

bool StartGame() {
  platform::testing::SetMessageBoxAnswer(
      [](HWND, const std::string&, const std::string&, UINT) { return IDOK; });
  platform::testing::SetDialogHook([](HWND dialog) { SendMessage(dialog, WM_COMMAND, 0, 0); });  // Continue
  appInstance = &benchInstance;
  OpenLog();
  RegisterMainClass(appInstance);
  mainWindow = CreateMainWindow(appInstance);
  if (!mainWindow) return false;
  ShowWindow(mainWindow, SW_SHOWNORMAL);
  UpdateWindow(mainWindow);
  platform::testing::PumpMessages();
  const char* silhouette = EnsureSilhouette();
  RECT client;
  GetClientRect(mainWindow, &client);
  std::printf("game window: client area %d x %d, %d pieces, silhouette of %d Shapes (%s)\n", client.right,
              client.bottom, board.pieces.count, board.puzzle.count, silhouette);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QTemporaryDir runtimeDir;
  PrepareHeadless(runtimeDir);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  // The game writes its log into the working folder: give it a fresh one,
  // with the default puzzle set, whose first puzzle becomes the silhouette.
  QTemporaryDir folder;
  if (!folder.isValid()) return 1;
  QFile::copy(QStringLiteral(TGW_SOURCE_DIR "/data/tgwsets.gdb"), folder.filePath("tgwsets.gdb"));
  if (chdir(folder.path().toLocal8Bit().constData()) != 0) return 1;
  if (!StartGame()) {
    std::fprintf(stderr, "the game window did not start\n");
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  DestroyWindow(mainWindow);
  platform::testing::PumpMessages();
  if (logFile) std::fclose(logFile);
  logFile = nullptr;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak resident memory: %ld KiB\n", usage.ru_maxrss);
  return 0;
}
