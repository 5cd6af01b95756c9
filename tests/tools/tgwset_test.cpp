// SPDX-License-Identifier: MIT
// The puzzle set tool, run as a program: the committed sets are what their
// sources build, in the order of difficulty they state, check judges sets
// made here, and the convex set holds the thirteen convex figures.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "model/board.h"
#include "model/layout.h"
#include "model/puzzlename.h"
#include "model/shapes.h"

namespace {

const QString kTool = QStringLiteral(TGWSET_PATH);
const QString kSource = QStringLiteral(TGW_SOURCE_DIR "/data/tgwsets.src");
const QString kDefaultSet = QStringLiteral(TGW_SOURCE_DIR "/data/tgwsets.gdb");
const QString kDataDir = QStringLiteral(TGW_SOURCE_DIR "/data");
const QString kConvexSet = QStringLiteral(TGW_SOURCE_DIR "/data/convex.gdb");

struct Outcome {
  int exitCode;
  std::string out;
};

Outcome Tool(const QStringList& arguments) {
  QProcess process;
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(kTool, arguments);
  if (!process.waitForFinished(120000)) return Outcome{-1, "did not finish"};
  return Outcome{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                 process.readAll().toStdString()};
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

void WriteRecords(const QString& path, const std::vector<ShapeSet>& records, const QByteArray& tail = {}) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  for (const ShapeSet& set : records) file.write(reinterpret_cast<const char*>(&set), sizeof set);
  file.write(tail);
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The starting layout as the game lays it out, moved right into the area a
// puzzle may use: a valid puzzle in itself.
ShapeSet LayoutPuzzle() {
  const ShapeSet saved = board.pieces;
  std::memset(&board.pieces, 0, sizeof board.pieces);
  SetInitialLayout(nullptr);
  ShapeSet set = board.pieces;
  board.pieces = saved;
  for (int k = 0; k < 7; ++k) {
    for (int j = 0; j < set.shapes[k].count; ++j) set.shapes[k].vertices[j].x += 200;
  }
  return set;
}

void Move(Shape& shape, double dx, double dy) {
  for (int j = 0; j < shape.count; ++j) {
    shape.vertices[j].x += dx;
    shape.vertices[j].y += dy;
  }
}

// The figure turned clockwise on the screen by turn * 45 degrees about a
// point, mirrored left to right about it first when asked, then moved.
ShapeSet Turned(ShapeSet set, int turn, bool mirrored, double cx, double cy, double dx, double dy) {
  const double angle = turn * std::atan(1.0);
  for (int k = 0; k < set.count; ++k) {
    for (int j = 0; j < set.shapes[k].count; ++j) {
      GeoPoint& p = set.shapes[k].vertices[j];
      const double x = mirrored ? cx - p.x : p.x - cx;
      const double y = p.y - cy;
      p.x = cx + dx + std::cos(angle) * x - std::sin(angle) * y;
      p.y = cy + dy + std::sin(angle) * x + std::cos(angle) * y;
    }
  }
  return set;
}

// One line a record from `tgwset hull`.
struct HullLine {
  bool convex;
  double ratio;
  std::vector<double> sides;
};

std::vector<HullLine> HullOf(const QString& path) {
  const Outcome run = Tool({"hull", path});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  std::vector<HullLine> result;
  for (const std::string& line : Lines(run.out)) {
    HullLine hull{};
    hull.convex = line.find(": convex,") != std::string::npos;
    const std::size_t ratioAt = line.find("hull/area ");
    const std::size_t sidesAt = line.find("sides:");
    if (ratioAt == std::string::npos || sidesAt == std::string::npos) continue;
    hull.ratio = std::stod(line.substr(ratioAt + 10));
    std::istringstream sides(line.substr(sidesAt + 6));
    for (double side; sides >> side;) hull.sides.push_back(side);
    result.push_back(hull);
  }
  return result;
}

// One line a record from `tgwset rank`.
struct RankLine {
  double difficulty;
  int givenAway;
  int turned;
  std::string name;
};

std::vector<RankLine> RankOf(const QString& path) {
  const Outcome run = Tool({"rank", path});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  std::vector<RankLine> result;
  for (const std::string& line : Lines(run.out)) {
    RankLine rank{};
    char name[256] = "";
    if (std::sscanf(
            line.c_str(),
            "record %*d: difficulty %lf, %d given away, %d turned, %*d%% of the edge inside \"%255[^\"]",
            &rank.difficulty, &rank.givenAway, &rank.turned, name) >= 3) {
      rank.name = name;
      result.push_back(rank);
    }
  }
  return result;
}

// Two cyclic side sequences that match when either is turned or read the
// other way round.
bool SameSides(const std::vector<double>& a, const std::vector<double>& b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  for (int way = 0; way < 2; ++way) {
    for (std::size_t shift = 0; shift < n; ++shift) {
      bool same = true;
      for (std::size_t i = 0; i < n && same; ++i) {
        const double other = way == 0 ? b[(i + shift) % n] : b[(shift + n - i) % n];
        same = std::fabs(a[i] - other) < 1e-3;
      }
      if (same) return true;
    }
  }
  return false;
}

// "4, 4√2, 4" in units of the small triangle's leg.
std::vector<double> TableSides(const std::string& column) {
  std::vector<double> sides;
  std::istringstream in(column);
  for (std::string item; std::getline(in, item, ',');) {
    item.erase(0, item.find_first_not_of(' '));
    item.erase(item.find_last_not_of(' ') + 1);
    const std::size_t root = item.find("\u221a2");
    if (root == std::string::npos) {
      sides.push_back(std::stod(item));
    } else {
      const std::string factor = item.substr(0, root);
      sides.push_back((factor.empty() ? 1.0 : std::stod(factor)) * std::sqrt(2.0));
    }
  }
  return sides;
}

TEST(TgwsetBuild, TheCommittedDefaultSetIsWhatItsSourceBuilds) {
  QTemporaryDir dir;
  const QString out = dir.filePath("built.gdb");
  const Outcome run = Tool({"build", kSource, out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const QByteArray built = ReadAll(out);
  const QByteArray committed = ReadAll(kDefaultSet);
  ASSERT_FALSE(committed.isEmpty()) << "no default set at " << kDefaultSet.toStdString();
  EXPECT_EQ(built.size() % static_cast<int>(kRecordSize), 0);
  EXPECT_GE(built.size() / static_cast<int>(kRecordSize), 60);
  EXPECT_TRUE(built == committed) << "data/tgwsets.gdb is out of date: run tgwset build on data/tgwsets.src";
}

TEST(TgwsetBuild, PlacesEachPieceByKindTurnFlipAndPosition) {
  QTemporaryDir dir;
  const QString source = dir.filePath("one.src");
  {
    std::ofstream out(source.toStdString());
    // One piece of each slot, turned several ways; the record need not be a
    // puzzle here.
    out << "puzzle convex \"Layout\"   # a comment\n"
           "origin 200 100\n"
           "large turn 0 flip 0 at 0 0\n"
           "large turn 4 flip 0 at 2 2\n"
           "medium turn 1 flip 0 at 0 2\n"
           "parallelogram turn 0 flip 0 at 0 2\n"
           "small turn 6 flip 0 at 2 4\n"
           "square turn 1 flip 0 at 4 0\n"
           "small turn 2 flip 0 at 2 2\n";
  }
  const QString out = dir.filePath("one.gdb");
  const Outcome run = Tool({"build", source, out});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  const QByteArray bytes = ReadAll(out);
  ASSERT_EQ(bytes.size(), static_cast<int>(kRecordSize));
  ShapeSet set;
  std::memcpy(&set, bytes.constData(), kRecordSize);
  EXPECT_EQ(set.count, 7);
  const int counts[7] = {3, 3, 3, 4, 3, 4, 3};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(set.shapes[k].count, counts[k]) << "slot " << k;
  auto at = [&](int k, int j) {
    const double x = set.shapes[k].vertices[j].x;  // copied: the record is packed
    const double y = set.shapes[k].vertices[j].y;
    return std::pair(x, y);
  };
  EXPECT_EQ(at(0, 0), std::pair(200.0, 100.0));
  EXPECT_EQ(at(0, 1), std::pair(300.0, 100.0));
  EXPECT_EQ(at(0, 2), std::pair(200.0, 200.0));
  EXPECT_EQ(at(1, 1), std::pair(200.0, 200.0));  // turned half way round
  // The medium's legs are sqrt 2 long; turned 45 degrees they run along the
  // diagonals and end on whole pixels again.
  EXPECT_EQ(at(2, 1), std::pair(250.0, 250.0));
  EXPECT_EQ(at(2, 2), std::pair(150.0, 250.0));
  EXPECT_EQ(at(4, 1), std::pair(300.0, 250.0));  // turn 6: the first leg points up
  EXPECT_EQ(at(6, 1), std::pair(300.0, 250.0));  // turn 2: the first leg points down
  // Turned 45 degrees clockwise on the screen: the first side runs down-right.
  EXPECT_NEAR(set.shapes[5].vertices[1].x, 400 + 50 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(set.shapes[5].vertices[1].y, 100 + 50 * std::sqrt(0.5), 1e-9);
  EXPECT_NEAR(set.shapes[5].vertices[2].x, 400, 1e-9);
  EXPECT_NEAR(set.shapes[5].vertices[2].y, 100 + 50 * std::sqrt(2.0), 1e-9);
  // The name goes with the record, in the unused eighth slot; nothing else
  // of the record is set.
  char name[kMaxPuzzleName + 1];
  EXPECT_EQ(PuzzleName(set, name, sizeof name), 1);
  EXPECT_STREQ(name, "Layout");
  ShapeSet cleared = set;
  cleared.shapes[7] = Shape{};
  cleared.count = 0;
  for (Shape& shape : cleared.shapes) {
    for (int j = 0; j < shape.count; ++j) shape.vertices[j].x = shape.vertices[j].y = 0;
    shape.count = 0;
  }
  const ShapeSet zero{};
  EXPECT_EQ(std::memcmp(&cleared, &zero, sizeof zero), 0);
}

TEST(TgwsetBuild, RefusesABadSourceNamingTheLineAndWritesNothing) {
  struct Case {
    const char* body;
    const char* says;
  };
  const std::string good =
      "large turn 0 flip 0 at 0 0\nlarge turn 4 flip 0 at 2 2\nmedium turn 1 flip 0 at 0 2\n"
      "parallelogram turn 0 flip 0 at 0 2\nsmall turn 6 flip 0 at 1 4\nsquare turn 0 flip 0 at 1 3\n";
  const Case cases[] = {
      {"small turn 2 flip 0 at 2 2\nsmall turn 2 flip 0 at 2 3\n", "small triangle too many at line 10"},
      {"", "lacks a small triangle"},
      {"small turn 8 flip 0 at 2 2\n", ":9: a turn is 0 to 7"},
      {"small turn 2 flip 2 at 2 2\n", ":9: a flip is 0 or 1"},
      {"small turn 2 flip 0 at 2 2x\n", ":9: a position is a lattice number"},
      {"circle turn 2 flip 0 at 2 2\n", ":9: unknown word \"circle\""},
      {"small turn 2 at 2 2\n", ":9: expected: KIND turn T flip F at X Y"},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString source = dir.filePath("bad.src");
    {
      std::ofstream out(source.toStdString());
      out << "puzzle animal \"Bad\"\norigin 300 200\n" << good << c.body;
    }
    const QString out = dir.filePath("bad.gdb");
    const Outcome run = Tool({"build", source, out});
    EXPECT_EQ(run.exitCode, 1) << c.says;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << run.out;
    EXPECT_FALSE(QFile::exists(out)) << c.says;
    EXPECT_FALSE(QFile::exists(out + ".part")) << c.says;
  }
}

TEST(TgwsetCheck, PassesTheDefaultSetAndTheStartingLayout) {
  Outcome run = Tool({"check", kDefaultSet});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("all good"), std::string::npos) << run.out;

  QTemporaryDir dir;
  const QString path = dir.filePath("layout.gdb");
  WriteRecords(path, {LayoutPuzzle()});
  run = Tool({"check", path});
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST(TgwsetCheck, NamesTheRecordAndThePieceThatFail) {
  struct Case {
    const char* what;
    void (*spoil)(ShapeSet&);
    const char* says;
  };
  const Case cases[] = {
      {"overlap", [](ShapeSet& s) { Move(s.shapes[5], -25, 0); },
       "record 1 piece 4 (small triangle): overlaps piece 5"},
      {"wrong piece",
       [](ShapeSet& s) {
         // The medium triangle's slot holds a small one.
         s.shapes[2].vertices[1] = s.shapes[2].vertices[0];
         s.shapes[2].vertices[1].y += 50;
         s.shapes[2].vertices[2] = s.shapes[2].vertices[0];
         s.shapes[2].vertices[2].x += 50;
       },
       "record 1 piece 2 (medium triangle): is not congruent to the medium triangle"},
      {"a square for a rhombus",
       [](ShapeSet& s) {
         // Same sides, other angles.
         s.shapes[5].vertices[2].x += 25;
         s.shapes[5].vertices[2].y -= 6.7;
         s.shapes[5].vertices[3].x += 25;
         s.shapes[5].vertices[3].y -= 6.7;
       },
       "record 1 piece 5 (square): is not congruent"},
      {"NaN", [](ShapeSet& s) { s.shapes[4].vertices[1].x = std::numeric_limits<double>::quiet_NaN(); },
       "record 1 piece 4 (small triangle): vertex 1 has a coordinate that is not a finite number"},
      {"infinity", [](ShapeSet& s) { s.shapes[0].vertices[2].y = std::numeric_limits<double>::infinity(); },
       "record 1 piece 0 (large triangle): vertex 2 has a coordinate that is not a finite number"},
      {"set count", [](ShapeSet& s) { s.count = 9; }, "record 1: holds 9 shapes, a puzzle has 7"},
      {"negative set count", [](ShapeSet& s) { s.count = -1; }, "record 1: holds -1 shapes"},
      {"shape count", [](ShapeSet& s) { s.shapes[3].count = 5; },
       "record 1 piece 3 (parallelogram): has 5 vertices, the parallelogram has 4"},
      {"apart", [](ShapeSet& s) { Move(s.shapes[0], 0, -30); },
       "record 1 piece 0 (large triangle): does not touch the rest of the figure"},
      {"outside",
       [](ShapeSet& s) {
         for (Shape& shape : s.shapes) Move(shape, 0, 200);
       },
       "record 1 piece 4 (small triangle): lies outside x 140 to 630, y 10 to 470"},
  };
  for (const Case& c : cases) {
    std::vector<ShapeSet> records(3, LayoutPuzzle());
    c.spoil(records[1]);
    QTemporaryDir dir;
    const QString path = dir.filePath("spoilt.gdb");
    WriteRecords(path, records);
    const Outcome run = Tool({"check", path});
    EXPECT_EQ(run.exitCode, 1) << c.what;
    EXPECT_NE(run.out.find(c.says), std::string::npos) << c.what << ":\n" << run.out;
    for (const std::string& line : Lines(run.out)) {
      EXPECT_NE(line.rfind("record 0", 0), 0u) << c.what << ": " << line;
      EXPECT_NE(line.rfind("record 2", 0), 0u) << c.what << ": " << line;
    }
  }
}

TEST(TgwsetCheck, TouchingAtACornerIsConnectedAndSlightOverlapIsTouching) {
  QTemporaryDir dir;
  const QString path = dir.filePath("corner.gdb");
  std::vector<ShapeSet> records(2, LayoutPuzzle());
  // Piece 0 meets the rest only at the layout's corner (110 + 200, 110)...
  Move(records[0].shapes[0], 0, -100);
  Move(records[0].shapes[0], 100, 0);
  // ...and piece 5 overlaps its neighbours by less than a square pixel.
  Move(records[1].shapes[5], -0.005, 0);
  WriteRecords(path, records);
  const Outcome run = Tool({"check", path});
  EXPECT_EQ(run.exitCode, 0) << run.out;
}

TEST(TgwsetCheck, RefusesAShortRecordAndAnEmptyFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("short.gdb");
  WriteRecords(path, {LayoutPuzzle(), LayoutPuzzle()}, QByteArray(100, '\0'));
  Outcome run = Tool({"check", path});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("100 bytes after record 1: not a whole record of 2098 bytes"), std::string::npos)
      << run.out;

  const QString empty = dir.filePath("empty.gdb");
  WriteRecords(empty, {});
  run = Tool({"check", empty});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.out.find("holds no record"), std::string::npos) << run.out;

  run = Tool({"check", dir.filePath("missing.gdb")});
  EXPECT_EQ(run.exitCode, 2) << run.out;
}

TEST(TgwsetCheck, FindsOneSilhouetteTurnedMirroredOrMovedAcrossFiles) {
  // A figure with no symmetry: the starting layout with its first large
  // triangle moved to the right of the second.
  ShapeSet figure = LayoutPuzzle();
  Move(figure.shapes[0], 100, 0);
  QTemporaryDir dir;
  const QString first = dir.filePath("first.gdb");
  const QString second = dir.filePath("second.gdb");
  WriteRecords(first, {figure, LayoutPuzzle()});
  WriteRecords(second, {Turned(figure, 1, false, 310, 210, 80, 20), Turned(figure, 2, false, 310, 210, 0, 0),
                        Turned(figure, 0, true, 310, 210, 10, 5), Turned(figure, 6, true, 310, 210, 0, 0)});
  const Outcome run = Tool({"check", first, second});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  const std::string a = first.toStdString();
  const std::string b = second.toStdString();
  for (const std::string& pair :
       {a + " record 0 and " + b + " record 0: one silhouette",
        a + " record 0 and " + b + " record 1:", a + " record 0 and " + b + " record 2:",
        a + " record 0 and " + b + " record 3:", b + " record 0 and " + b + " record 3:"}) {
    EXPECT_NE(run.out.find(pair), std::string::npos) << pair << "\n" << run.out;
  }
  // The five copies make ten pairs; the plain layout is another figure.
  EXPECT_NE(run.out.find("\n10 pairs of records show one silhouette"), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find(a + " record 1"), std::string::npos) << run.out;
  // Each file alone holds distinct figures, and rounding is no difference.
  EXPECT_EQ(Tool({"check", first}).exitCode, 0);
}

// The starting layout with one small triangle taken out of it and set
// against its right side, its legs along the corners given.
ShapeSet WithTriangleAt(double x0, double y0, double x1, double y1, double x2, double y2) {
  ShapeSet set = LayoutPuzzle();
  Shape& triangle = set.shapes[6];
  triangle.vertices[0].x = x0;
  triangle.vertices[0].y = y0;
  triangle.vertices[1].x = x1;
  triangle.vertices[1].y = y1;
  triangle.vertices[2].x = x2;
  triangle.vertices[2].y = y2;
  return set;
}

TEST(TgwsetCheck, RefusesNearCopiesNamingBothRecordsAndTheDifference) {
  // The triangle in the upper left half of the cell beside the figure's top
  // right corner, and the same triangle turned in place about the cell's
  // middle: they differ by the triangle's own area, half of it on each side.
  const ShapeSet upper = WithTriangleAt(310, 110, 360, 110, 310, 160);
  const ShapeSet turned = WithTriangleAt(310, 110, 310, 160, 360, 160);
  // One cell further down: the two regions differ by twice the triangle.
  const ShapeSet moved = WithTriangleAt(310, 160, 310, 210, 360, 210);
  struct Case {
    ShapeSet second;
    double dx;  // moved as a whole, and turned half way round
    int turn;
    const char* says;  // nullptr: distinct
  };
  const Case cases[] = {
      {turned, 0, 0, "near copies (turned 0 degrees), they differ by 1250 square pixels, not more than 1250"},
      {turned, 37.5, 4, "near copies (turned 180 degrees"},
      {moved, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString first = dir.filePath("first.gdb");
    const QString second = dir.filePath("second.gdb");
    WriteRecords(first, {upper});
    WriteRecords(second, {Turned(c.second, c.turn, false, 300, 220, c.dx, 0)});
    ASSERT_EQ(Tool({"check", second}).exitCode, 0) << c.turn;
    const Outcome run = Tool({"check", first, second});
    if (!c.says) {
      EXPECT_EQ(run.exitCode, 0) << run.out;
      continue;
    }
    EXPECT_EQ(run.exitCode, 1) << run.out;
    const std::string pair = first.toStdString() + " record 0 and " + second.toStdString() + " record 0: ";
    EXPECT_NE(run.out.find(pair + c.says), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\n1 pair of records show one silhouette or near copies"), std::string::npos)
        << run.out;
  }

  // Named records are named with their names.
  QTemporaryDir dir;
  const QString path = dir.filePath("named.gdb");
  ShapeSet deer = upper;
  ShapeSet pony = turned;
  ASSERT_TRUE(SetPuzzleName(deer, "Deer"));
  ASSERT_TRUE(SetPuzzleName(pony, "Pony"));
  WriteRecords(path, {deer, pony});
  const Outcome run = Tool({"check", path});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  const std::string file = path.toStdString();
  EXPECT_NE(run.out.find(file + " record 0 \"Deer\" and " + file + " record 1 \"Pony\": near copies"),
            std::string::npos)
      << run.out;
}

TEST(TgwsetCheck, CountsTheWhitePixelsThePaintedSilhouetteEncloses) {
  // The starting layout turned by 45 degrees: where a corner of one piece
  // meets the middle of another's edge, rounding leaves white pixels inside
  // the painted figure, more or fewer as the figure moves by a fraction of
  // a pixel. The default set allows none, the others five.
  struct Case {
    double dx;
    const char* file;
    int exitCode;
    const char* says;  // nullptr: no crack
  };
  const Case cases[] = {
      {0.25, "animals.gdb", 1, "record 0: the silhouette encloses 35 white pixels, more than 5"},
      {0.625, "animals.gdb", 0, "record 0: the silhouette encloses 1 white pixel\n"},
      {0.625, "tgwsets.gdb", 1,
       "record 0: the silhouette encloses 1 white pixel, the default set allows none"},
      {0, "tgwsets.gdb", 0, nullptr},
  };
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString path = dir.filePath(c.file);
    WriteRecords(path, {Turned(LayoutPuzzle(), 1, false, 300, 200, c.dx, 0)});
    const Outcome run = Tool({"check", path});
    EXPECT_EQ(run.exitCode, c.exitCode) << c.dx << " " << c.file << ":\n" << run.out;
    if (c.says) {
      EXPECT_NE(run.out.find(c.says), std::string::npos) << c.dx << ":\n" << run.out;
      EXPECT_EQ(run.out.find("1 of 1 records faulty") != std::string::npos, c.exitCode == 1) << run.out;
    } else {
      EXPECT_EQ(run.out.find("encloses"), std::string::npos) << run.out;
    }
  }
}

TEST(TgwsetBuild, MovesAFigureByAFractionOfAPixelOffItsCracks) {
  // The square of four triangles and three small pieces: painted at its
  // source position, vertices round away from the middle of edges.
  QTemporaryDir dir;
  const QString source = dir.filePath("square.src");
  {
    std::ofstream out(source.toStdString());
    out << "puzzle convex \"Square\"\norigin 314 311\n"
           "large turn 3 flip 1 at 2h -2h\nlarge turn 5 flip 1 at 2h -2h\nmedium turn 4 flip 1 at 0 0\n"
           "parallelogram turn 1 flip 0 at 0 -4h\nsmall turn 1 flip 1 at 2h -2h\n"
           "square turn 1 flip 0 at 2h -2h\nsmall turn 1 flip 0 at 3h -h\n";
  }
  const QString built = dir.filePath("tgwsets.gdb");
  ASSERT_EQ(Tool({"build", source, built}).exitCode, 0);
  Outcome run = Tool({"check", built});
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.find("encloses"), std::string::npos) << run.out;

  ShapeSet set;
  const QByteArray bytes = ReadAll(built);
  ASSERT_EQ(bytes.size(), static_cast<int>(kRecordSize));
  std::memcpy(&set, bytes.constData(), kRecordSize);
  const double h = 50 * std::sqrt(0.5);
  const double dx = set.shapes[0].vertices[0].x - (314 + 2 * h);
  const double dy = set.shapes[0].vertices[0].y - (311 - 2 * h);
  EXPECT_TRUE(dx >= 0 && dx < 1 && dy >= 0 && dy < 1) << dx << ", " << dy;
  EXPECT_TRUE(dx != 0 || dy != 0);
  for (Shape& shape : set.shapes) Move(shape, -dx, -dy);
  const QString unmoved = dir.filePath("unmoved.gdb");
  WriteRecords(unmoved, {set});
  run = Tool({"check", unmoved});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("record 0: the silhouette encloses "), std::string::npos) << run.out;
}

// Every set file in data/: built from its source, ordered easy to hard, and
// all of them together good, free of cracks and distinct.
TEST(TgwsetLibrary, EverySetIsWhatItsSourceBuildsAndAllAreGoodAndDistinct) {
  const QStringList sources = QDir(kDataDir).entryList({"*.src"}, QDir::Files, QDir::Name);
  ASSERT_FALSE(sources.isEmpty());
  QTemporaryDir dir;
  QStringList sets = {"check"};
  for (const QString& name : sources) {
    const QString base = name.chopped(4);
    const QString out = dir.filePath(base + ".gdb");
    const Outcome run = Tool({"build", kDataDir + "/" + name, out});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    const QByteArray committed = ReadAll(kDataDir + "/" + base + ".gdb");
    EXPECT_TRUE(ReadAll(out) == committed)
        << "data/" << base.toStdString() << ".gdb is out of date: run tgwset build on data/"
        << name.toStdString();
    sets << kDataDir + "/" + base + ".gdb";
    // Easy to hard, by the difficulty every source states: the pieces
    // given away never grow in number.
    const std::vector<RankLine> ranks = RankOf(kDataDir + "/" + base + ".gdb");
    ASSERT_FALSE(ranks.empty()) << base.toStdString();
    for (std::size_t r = 1; r < ranks.size(); ++r) {
      EXPECT_GE(ranks[r].difficulty, ranks[r - 1].difficulty) << base.toStdString() << " record " << r;
      EXPECT_LE(ranks[r].givenAway, ranks[r - 1].givenAway) << base.toStdString() << " record " << r;
    }
  }
  EXPECT_EQ(QDir(kDataDir).entryList({"*.gdb"}, QDir::Files).size(), sources.size())
      << "a set without a source";
  const Outcome run = Tool(sets);
  EXPECT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("all good"), std::string::npos) << run.out;
}

TEST(TgwsetLibrary, NamesAreUniqueAndSpellEveryLetterAndNumeral) {
  std::vector<std::string> names;
  for (const QString& set : QDir(kDataDir).entryList({"*.gdb"}, QDir::Files, QDir::Name)) {
    for (const RankLine& rank : RankOf(kDataDir + "/" + set)) {
      EXPECT_FALSE(rank.name.empty()) << set.toStdString() << " holds a puzzle without a name";
      names.push_back(rank.name);
    }
  }
  ASSERT_GE(names.size(), 500u);
  std::vector<std::string> sorted = names;
  std::sort(sorted.begin(), sorted.end());
  for (std::size_t i = 1; i < sorted.size(); ++i)
    EXPECT_NE(sorted[i], sorted[i - 1]) << "two puzzles share a name";
  // No numbered variants: a name ends in a digit only when it is a numeral.
  for (const std::string& name : names) {
    if (name.size() > 1) {
      EXPECT_FALSE(std::isdigit(static_cast<unsigned char>(name.back()))) << name;
    }
  }
  for (const char* glyphs : {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789"}) {
    for (const char* g = glyphs; *g; ++g)
      EXPECT_NE(std::find(names.begin(), names.end(), std::string(1, *g)), names.end()) << "no puzzle " << *g;
  }
}

TEST(TgwsetPeopleSet, AtMostHalfOfItsFiguresGiveEveryPieceAway) {
  // Stick figures show all seven pieces on their outline; people in robes,
  // boats and other poses hide some of them.
  const std::vector<RankLine> ranks = RankOf(kDataDir + "/people.gdb");
  ASSERT_GE(ranks.size(), 34u);
  const auto showingAll =
      std::count_if(ranks.begin(), ranks.end(), [](const RankLine& rank) { return rank.givenAway == 7; });
  EXPECT_LE(2 * static_cast<std::size_t>(showingAll), ranks.size())
      << showingAll << " of " << ranks.size() << " people give every piece away";
}

TEST(TgwsetCheck, RefusesAnOutlineEdgeTooShortToSee) {
  // The square pushed 6 pixels out of the figure's right side: the step it
  // makes at top and bottom is 6 pixels long.
  ShapeSet set = LayoutPuzzle();
  Move(set.shapes[5], 6, 0);
  QTemporaryDir dir;
  const QString path = dir.filePath("nick.gdb");
  WriteRecords(path, {set, LayoutPuzzle()});
  const Outcome run = Tool({"check", path});
  EXPECT_EQ(run.exitCode, 1) << run.out;
  EXPECT_NE(run.out.find("record 0: an outline edge of 6.0 pixels, from "), std::string::npos) << run.out;
  EXPECT_EQ(run.out.find("record 1: an outline edge"), std::string::npos) << run.out;
}

TEST(TgwsetDump, PrintsARecordAsText) {
  Outcome run = Tool({"dump", kConvexSet, "0"});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_EQ(run.out.rfind("record 0: 7 shapes\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("  shape 0 (large triangle): 3 vertices ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  shape 3 (parallelogram): 4 vertices ("), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("  slot 7 unused, holds the name \"Triangle\"\n"), std::string::npos) << run.out;

  QTemporaryDir dir;
  const QString path = dir.filePath("layout.gdb");
  WriteRecords(path, {LayoutPuzzle()});
  run = Tool({"dump", path});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  EXPECT_NE(run.out.find("shape 5 (square): 4 vertices (260, 260) (310, 260) (310, 310) (260, 310)"),
            std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("  slot 7 unused, all zero"), std::string::npos) << run.out;

  run = Tool({"dump", path, "1"});
  EXPECT_EQ(run.exitCode, 2) << run.out;
  EXPECT_NE(run.out.find("no record 1"), std::string::npos) << run.out;
}

TEST(TgwsetConvexSet, HoldsTheThirteenConvexFiguresEachOnce) {
  const std::vector<HullLine> hulls = HullOf(kConvexSet);
  ASSERT_EQ(hulls.size(), 13u);
  for (std::size_t i = 0; i < hulls.size(); ++i) {
    EXPECT_TRUE(hulls[i].convex) << "record " << i;
    for (std::size_t j = i + 1; j < hulls.size(); ++j) {
      EXPECT_FALSE(SameSides(hulls[i].sides, hulls[j].sides))
          << "convex figures " << i << " and " << j << " are the same";
    }
  }
  // The default set opens with figures whose outline gives every piece away.
  const std::vector<RankLine> ranks = RankOf(kDefaultSet);
  ASSERT_GE(ranks.size(), 60u);
  for (std::size_t r = 0; r < 5; ++r) EXPECT_EQ(ranks[r].givenAway, 7) << "record " << r;
}

TEST(TgwsetConvexSet, TheConvexFiguresAreThoseOfTheTable) {
  std::ifstream facts(TANGRAM_FACTS);
  if (!facts) GTEST_SKIP() << "no table of convex figures at " << TANGRAM_FACTS << " (set TANGRAM_FACTS)";
  std::vector<std::vector<double>> table;
  for (std::string line; std::getline(facts, line);) {
    // | # | shape | sides (in order) | angles | perimeter | vertices |
    if (line.size() < 4 || line[0] != '|' || !std::isdigit(static_cast<unsigned char>(line[2]))) continue;
    std::vector<std::string> columns;
    std::istringstream in(line);
    for (std::string column; std::getline(in, column, '|');) columns.push_back(column);
    if (columns.size() < 4) continue;
    table.push_back(TableSides(columns[3]));
  }
  ASSERT_EQ(table.size(), 13u) << "the table of " << TANGRAM_FACTS << " has changed";

  std::vector<std::vector<double>> convex;
  for (const HullLine& hull : HullOf(kConvexSet)) {
    if (hull.convex) convex.push_back(hull.sides);
  }
  for (std::size_t t = 0; t < table.size(); ++t) {
    const bool found = std::any_of(convex.begin(), convex.end(), [&](const std::vector<double>& sides) {
      return SameSides(sides, table[t]);
    });
    EXPECT_TRUE(found) << "convex figure " << t + 1 << " of the table is not in the convex set";
  }
  for (std::size_t c = 0; c < convex.size(); ++c) {
    const bool found = std::any_of(table.begin(), table.end(), [&](const std::vector<double>& sides) {
      return SameSides(sides, convex[c]);
    });
    EXPECT_TRUE(found) << "convex record " << c << " is not in the table";
  }
}

TEST(TgwsetRender, CaptionsEachCellWithItsNumberAndName) {
  ShapeSet named = LayoutPuzzle();
  ASSERT_TRUE(SetPuzzleName(named, "A long name for a puzzle"));
  QTemporaryDir dir;
  const QString set = dir.filePath("set.gdb");
  WriteRecords(set, {named, LayoutPuzzle()});
  const QString png = dir.filePath("sheet.png");
  ASSERT_EQ(Tool({"render", set, png}).exitCode, 0);
  QImage sheet(png);
  ASSERT_FALSE(sheet.isNull());
  // Dark pixels in the foot of each cell, below its silhouette: the
  // number alone, or the number and the name.
  auto caption = [&](int cell) {
    int dark = 0;
    for (int y = 106; y < 119; ++y) {
      for (int x = cell * 160 + 1; x < (cell + 1) * 160 - 1; ++x) dark += qGray(sheet.pixel(x, y)) < 128;
    }
    return dark;
  };
  EXPECT_GT(caption(1), 5);
  EXPECT_GT(caption(0), 4 * caption(1));
  EXPECT_EQ(caption(2), 0);
}

TEST(TgwsetRender, DrawsOneCellARecordEightToARow) {
  struct Case {
    int records;
    int height;
  };
  const Case cases[] = {{1, 120}, {8, 120}, {9, 240}};
  for (const Case& c : cases) {
    QTemporaryDir dir;
    const QString set = dir.filePath("set.gdb");
    WriteRecords(set, std::vector<ShapeSet>(c.records, LayoutPuzzle()));
    const QString png = dir.filePath("sheet.png");
    const Outcome run = Tool({"render", set, png});
    ASSERT_EQ(run.exitCode, 0) << run.out;
    QImage sheet(png);
    ASSERT_FALSE(sheet.isNull());
    EXPECT_EQ(sheet.width(), 1280) << c.records;
    EXPECT_EQ(sheet.height(), c.height) << c.records;
  }

  QTemporaryDir dir;
  const QString png = dir.filePath("default.png");
  const Outcome run = Tool({"render", kDefaultSet, png});
  ASSERT_EQ(run.exitCode, 0) << run.out;
  QImage sheet(png);
  ASSERT_FALSE(sheet.isNull());
  const int records = static_cast<int>(ReadAll(kDefaultSet).size() / static_cast<int>(kRecordSize));
  EXPECT_EQ(sheet.width(), 8 * 160);
  EXPECT_EQ(sheet.height(), (records + 7) / 8 * 120);
  // Each record's cell holds its silhouette, in the silhouette's magenta.
  for (int r = 0; r < records; ++r) {
    int magenta = 0;
    for (int y = (r / 8) * 120; y < (r / 8 + 1) * 120; ++y) {
      for (int x = (r % 8) * 160; x < (r % 8 + 1) * 160; ++x)
        magenta += sheet.pixel(x, y) == qRgb(255, 0, 255);
    }
    EXPECT_GT(magenta, 1000) << "record " << r;
  }
}

}  // namespace
