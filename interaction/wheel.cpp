// SPDX-License-Identifier: MIT
// The wheel's turns. Eight turns of 45 degrees must bring a piece back to
// the very coordinates it started from, which turning the turned piece again
// and again would not: rounding would creep in with each turn. So each
// piece keeps where its turns began and how many eighths it stands turned,
// and every notch turns the piece from that start, once. The record holds
// while the piece is still exactly where the last notch left it; anything
// else that moved it (a drag, a flip, the gesture, Initial, a snap, a new
// record) starts the next notch afresh from where the piece then lies.
#include "interaction/wheel.h"

#include <cstring>
#include <numbers>

#include "geometry/inside.h"
#include "geometry/rotate.h"
#include "interaction/invalidate.h"
#include "model/board.h"

namespace {

constexpr double kEighthTurn = std::numbers::pi / 4;

struct WheelRecord {
  int valid;
  Shape start;  // the piece before its first notch
  Shape last;   // the piece as the last notch left it
  GeoPoint centre;
  int eighths;  // 0 to 7, clockwise from start
};

WheelRecord records[kMaxShapes];
int buttonHeld;
int travel;  // the part of a notch not yet turned

// The centre of the piece's area; the mean of its vertices where it has none.
GeoPoint AreaCentre(const Shape& shape) {
  const int n = VertexCount(shape);
  double twiceArea = 0, cx = 0, cy = 0, mx = 0, my = 0;
  for (int i = 0; i < n; ++i) {
    const GeoPoint& a = shape.vertices[i];
    const GeoPoint& b = shape.vertices[(i + 1) % n];
    const double cross = a.x * b.y - b.x * a.y;
    twiceArea += cross;
    cx += (a.x + b.x) * cross;
    cy += (a.y + b.y) * cross;
    mx += a.x;
    my += a.y;
  }
  GeoPoint centre{};
  if (twiceArea != 0) {
    centre.x = cx / (3 * twiceArea);
    centre.y = cy / (3 * twiceArea);
  } else if (n > 0) {
    centre.x = mx / n;
    centre.y = my / n;
  }
  return centre;
}

// One notch on piece k: step +1 clockwise, -1 counter-clockwise.
void TurnPiece(HWND hwnd, int k, int step) {
  Shape& piece = board.pieces.shapes[k];
  WheelRecord& record = records[k];
  if (!record.valid || std::memcmp(&record.last, &piece, sizeof piece) != 0)
    record = WheelRecord{1, piece, piece, AreaCentre(piece), 0};
  // Kept within -3 to 4, so that a notch either way from the start is one
  // eighth that way, not seven the other.
  record.eighths += step;
  if (record.eighths > 4) record.eighths -= 8;
  if (record.eighths < -3) record.eighths += 8;
  InvalidateShape(hwnd, piece);
  piece = record.start;
  if (record.eighths != 0) RotateShape(piece, record.centre, record.eighths * kEighthTurn);
  InvalidateShape(hwnd, piece);
  record.last = piece;
}

}  // namespace

void NoteButtonHeld(int held) {
  buttonHeld = held;
  travel = 0;
}

int WheelTurn(HWND hwnd, int delta, int x, int y) {
  GeoPoint at{};
  at.x = static_cast<double>(x);
  at.y = static_cast<double>(y);
  const int hit = ShapeUnderPoint(board.pieces, at);
  if (buttonHeld || hit < 0) {
    travel = 0;
    return 0;
  }
  if ((travel > 0 && delta < 0) || (travel < 0 && delta > 0)) travel = 0;  // turned back: start again
  travel += delta;
  int turned = 0;
  for (; travel >= WHEEL_DELTA; travel -= WHEEL_DELTA, turned = 1) TurnPiece(hwnd, hit, -1);
  for (; travel <= -WHEEL_DELTA; travel += WHEEL_DELTA, turned = 1) TurnPiece(hwnd, hit, +1);
  return turned;
}
