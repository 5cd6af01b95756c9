// SPDX-License-Identifier: MIT
// The board as the paint pass leaves it in the window: compared pixel for
// pixel with an image drawn here independently from the GDI pixel rules.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPolygon>
#include <QRegion>
#include <cstring>

#include "app/winmain.h"
#include "model/board.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;
using platform::testing::CallKind;

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kMagenta = 0xFFFF00FF;

// What a Shape covers on screen: the polygon of its rounded vertices, with
// GDI's rule that right and bottom edges are left out.
QRegion AreaOf(const Shape& shape) {
  const int count = VertexCount(shape);
  if (count < 3) return {};
  QPolygon polygon(count);
  for (int i = 0; i < count; ++i) {
    const GeoPoint vertex = shape.vertices[i];
    polygon.setPoint(i, static_cast<int>(vertex.x), static_cast<int>(vertex.y));
  }
  return QRegion(polygon, Qt::OddEvenFill);
}

QRegion Band(const QRegion& r) {
  return r - (r & r.translated(1, 0) & r.translated(-1, 0) & r.translated(0, 1) & r.translated(0, -1));
}

void Paint(QImage& image, const QRegion& area, QRgb colour) {
  QPainter painter(&image);
  for (const QRect& rect : area) painter.fillRect(rect, QColor::fromRgba(colour));
}

// The board painted as the paint pass should: silhouette, selected piece,
// the other pieces in index order.
QImage Expected(const ShapeSet* puzzle, bool outlinePuzzle, const ShapeSet& pieces, int selected, bool border,
                QSize size) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(kWhite);
  auto draw = [&image](const Shape& shape, QRgb colour, bool outline) {
    const QRegion area = AreaOf(shape);
    Paint(image, area, colour);
    if (outline) Paint(image, Band(area), kBlack);
  };
  if (puzzle) {
    for (int i = 0; i < ShapeCount(*puzzle); ++i) draw(puzzle->shapes[i], kMagenta, outlinePuzzle);
  }
  if (selected >= 0) draw(pieces.shapes[selected], kBlue, true);
  for (int i = 0; i < ShapeCount(pieces); ++i) {
    if (i != selected) draw(pieces.shapes[i], kBlue, border);
  }
  return image;
}

int Differences(const platform::testing::Image& actual, const QImage& expected) {
  int differences = 0;
  for (int y = 0; y < actual.height; ++y) {
    for (int x = 0; x < actual.width; ++x) differences += actual.At(x, y) != expected.pixel(x, y);
  }
  return differences;
}

class Board : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game_test::WriteRecords("tgwsets.gdb", {Silhouette()});
    StartGame();
  }

  // A silhouette to the right of the pieces: a square made of two triangles.
  static ShapeSet Silhouette() {
    ShapeSet set{};
    set.count = 2;
    const double halves[2][3][2] = {{{200, 150}, {300, 150}, {200, 250}},
                                    {{300, 150}, {300, 250}, {200, 250}}};
    for (int k = 0; k < 2; ++k) {
      set.shapes[k].count = 3;
      for (int j = 0; j < 3; ++j) {
        set.shapes[k].vertices[j].x = halves[k][j][0];
        set.shapes[k].vertices[j].y = halves[k][j][1];
      }
    }
    return set;
  }

  void Repaint() {
    InvalidateRect(mainWindow, nullptr, TRUE);
    Paint();
  }

  QSize Size() const {
    RECT client;
    GetClientRect(mainWindow, &client);
    return QSize(client.right, client.bottom);
  }
};

TEST_F(Board, StartUpShowsTheSevenPiecesOverTheSilhouette) {
  const auto image = Capture();
  ASSERT_GT(image.width, 0);
  EXPECT_EQ(Differences(image, Expected(&board.puzzle, false, board.pieces, -1, true, Size())), 0);
  // Spot checks: the shared diagonal of the two large triangles shows both
  // bands, the square's inside is blue, the silhouette magenta and unlined.
  EXPECT_EQ(image.At(60, 159), kBlack);
  EXPECT_EQ(image.At(60, 160), kBlack);
  EXPECT_EQ(image.At(85, 285), kBlue);
  EXPECT_EQ(image.At(10, 110), kBlack);
  EXPECT_EQ(image.At(200, 150), kMagenta);
  EXPECT_EQ(image.At(250, 200), kMagenta);
  EXPECT_EQ(image.At(25, 25), kWhite) << "under the buttons the board is white";
  EXPECT_EQ(image.At(400, 400), kWhite);
}

TEST_F(Board, SolveOutlinesTheSilhouetteForOnePaintOnly) {
  Command(21);
  auto image = Capture();
  EXPECT_EQ(Differences(image, Expected(&board.puzzle, true, board.pieces, -1, true, Size())), 0);
  EXPECT_EQ(board.puzzleStyle.border, 0) << "the paint pass took the outline back";
  EXPECT_EQ(board.solveState, 2);

  // A partial repaint removes the outlines inside it and leaves them outside.
  const RECT part{195, 145, 250, 200};
  InvalidateRect(mainWindow, &part, TRUE);
  image = Capture();
  EXPECT_EQ(image.At(200, 160), kMagenta) << "repainted without the outline";
  EXPECT_EQ(image.At(299, 220), kBlack) << "outside the repaint the outline stays";
}

TEST_F(Board, OnlyThePlayModeShowsTheSilhouette) {
  board.fileMode = kFileEdit;
  Repaint();
  EXPECT_EQ(Differences(Capture(), Expected(nullptr, false, board.pieces, -1, true, Size())), 0);
  board.fileMode = kFileNone;
  Repaint();
  EXPECT_EQ(Capture().At(250, 200), kWhite);
}

TEST_F(Board, TheSelectedPieceLiesBeneathTheOthers) {
  // Piece 5 (the square) moved onto piece 4, then selected: piece 4 covers it.
  Shape& square = board.pieces.shapes[5];
  for (int j = 0; j < 4; ++j) square.vertices[j].x = square.vertices[j].x - 30;
  board.selected = 5;
  Repaint();
  EXPECT_EQ(Differences(Capture(), Expected(&board.puzzle, false, board.pieces, 5, true, Size())), 0);
  board.selected = -1;
  Repaint();
  EXPECT_EQ(Differences(Capture(), Expected(&board.puzzle, false, board.pieces, -1, true, Size())), 0);
}

TEST_F(Board, BorderOffLeavesOnlyTheSelectedPieceOutlined) {
  Command(15);
  EXPECT_EQ(board.pieceStyle.border, 0);
  board.selected = 2;
  Repaint();
  const auto image = Capture();
  EXPECT_EQ(Differences(image, Expected(&board.puzzle, false, board.pieces, 2, false, Size())), 0);
  EXPECT_EQ(image.At(60, 160), kBlue) << "touching pieces show no line between them";
  EXPECT_EQ(image.At(10, 250), kBlack) << "the selected medium triangle keeps its outline";
}

// The style's flags are compared with 1, and only the low 8 bits of a
// colour component count.
TEST_F(Board, StylesAreReadAsTheyAreStored) {
  board.fileMode = kFileNone;
  board.pieceStyle = DrawStyle{0, 2, 0, 0, 255};  // fill not 1: framing only
  Repaint();
  auto image = Capture();
  EXPECT_EQ(image.At(10, 110), kBlack);
  EXPECT_EQ(image.At(30, 130), kWhite);

  board.pieceStyle = DrawStyle{0, 1, 256, 256 + 128, 255 + 256};
  Repaint();
  image = Capture();
  EXPECT_EQ(image.At(30, 130), 0xFF0080FFu);
}

TEST_F(Board, CountsBeyondTheSlotsNeverReachPastThem) {
  board.fileMode = kFileNone;
  const ShapeSet layout = board.pieces;
  board.pieces.count = 100;
  board.pieces.shapes[0].count = 9;  // read as its five slots
  board.pieces.shapes[0].vertices[3].x = 10;
  board.pieces.shapes[0].vertices[3].y = 110;
  board.pieces.shapes[0].vertices[4].x = 10;
  board.pieces.shapes[0].vertices[4].y = 110;
  board.pieces.shapes[1].count = 2;  // too few vertices to enclose anything
  board.pieces.shapes[1].vertices[0].x = 0;
  board.pieces.shapes[1].vertices[1].x = 300;
  Repaint();
  ShapeSet clamped = board.pieces;
  clamped.count = 8;
  clamped.shapes[0].count = 5;
  EXPECT_EQ(Differences(Capture(), Expected(nullptr, false, clamped, -1, true, Size())), 0);
  EXPECT_EQ(board.pieces.count, 100) << "the record's bytes are kept for writing back";
  (void)layout;
}

TEST_F(Board, InitialRestoresTheLayoutAndTouchesNothingElse) {
  ShapeSet moved = board.pieces;
  moved.shapes[0].count = 4;
  moved.shapes[0].vertices[0].x = 77.5;
  moved.shapes[0].vertices[3].x = 42;
  moved.shapes[0].reserved[3] = 9;
  moved.shapes[7].count = 3;
  moved.shapes[7].vertices[0].x = 500;
  moved.shapes[2].vertices[1].y = 999.25;
  board.pieces = moved;
  const ShapeSet puzzle = board.puzzle;
  platform::testing::ClearRecord();
  Command(22);
  EXPECT_EQ(board.pieces.count, 7);
  EXPECT_EQ(board.pieces.shapes[0].count, 3);
  // Coordinates are copied out of the packed records before comparing.
  const double cornerX = board.pieces.shapes[0].vertices[0].x;
  EXPECT_EQ(cornerX, 10.0);
  const double apexY = board.pieces.shapes[2].vertices[1].y;
  EXPECT_EQ(apexY, 260.0);
  const double leftoverX = board.pieces.shapes[0].vertices[3].x;
  EXPECT_EQ(leftoverX, 42.0) << "the slot beyond the count keeps what it held";
  EXPECT_EQ(board.pieces.shapes[0].reserved[3], 9);
  EXPECT_EQ(std::memcmp(&board.pieces.shapes[7], &moved.shapes[7], sizeof(Shape)), 0);
  EXPECT_EQ(std::memcmp(&board.puzzle, &puzzle, sizeof puzzle), 0);
  const auto invalidations = platform::testing::RecordOf(CallKind::Invalidate);
  ASSERT_EQ(invalidations.size(), 1u);
  EXPECT_TRUE(invalidations[0].erase);
  EXPECT_EQ(invalidations[0].rects[0].right, Size().width());
}

}  // namespace
