// SPDX-License-Identifier: MIT
// The scaled view of a client area: where its image lies in the widget, which
// image pixel each device pixel shows, and the painting of it.
#include "platform/boardview.h"

#include <QPainter>
#include <QRegion>
#include <cstdint>
#include <numeric>

#include "platform/internal.h"

namespace platform {

namespace {

// The first device pixel past the left edge that shows image pixel x or a
// later one: ceil(x * parts / unit).
int FirstShowing(int x, int parts, int unit) {
  // Adding unit - 1 before the division rounds up, for x of 0 or more. At 3/2, x = 1 gives (3 + 1)
  // / 2 = 2: device pixels 0 and 1 both show image pixel 0. The product is taken in 64 bits so
  // that it cannot overflow.
  return static_cast<int>((static_cast<std::int64_t>(x) * parts + unit - 1) / unit);
}

}  // namespace

// At 3/2 the offsets 0 to 5 show image pixels 0, 0, 1, 2, 2, 3. The division rounds down only for
// points not left of or above shown, and parts must not be 0.
QPoint BoardView::ImagePixel(QPoint device) const {
  const QPoint within = device - shown.topLeft();
  return QPoint(static_cast<int>(static_cast<std::int64_t>(within.x()) * unit / parts),
                static_cast<int>(static_cast<std::int64_t>(within.y()) * unit / parts));
}

QRect BoardView::DeviceRect(const QRect& area) const {
  const QRect within = area & QRect(QPoint(0, 0), image);
  if (within.isEmpty() || parts == 0) return QRect();
  const int left = FirstShowing(within.left(), parts, unit);
  const int top = FirstShowing(within.top(), parts, unit);
  // The end is where the next image pixel begins, so neighbouring areas meet without gap or
  // overlap. Scaled down, an area can come out empty: at 1/2, column 1 alone begins and ends at 1.
  const int right = FirstShowing(within.left() + within.width(), parts, unit);
  const int bottom = FirstShowing(within.top() + within.height(), parts, unit);
  return QRect(left, top, right - left, bottom - top).translated(shown.topLeft());
}

// For 640 x 480 in 1000 x 700, common is 160 and a step 4 x 3; 233 steps fit, so shown is 932 x
// 699 at (34, 0) and the scale 233/160.
BoardView ViewOf(QSize image, QSize deviceSize) {
  BoardView view;
  view.image = image;
  if (image.isEmpty()) return view;
  const int common = std::gcd(image.width(), image.height());
  const int stepWidth = image.width() / common;
  const int stepHeight = image.height() / common;
  const int steps = std::max(0, std::min(deviceSize.width() / stepWidth, deviceSize.height() / stepHeight));
  // With no step fitting, gcd(0, common) is common, which gives parts 0 and unit 1; DeviceRect and
  // PaintView test for that 0.
  const int reduce = std::gcd(steps, common);
  view.parts = reduce ? steps / reduce : 0;
  view.unit = reduce ? common / reduce : 1;
  const QSize shown(steps * stepWidth, steps * stepHeight);
  view.shown = QRect(
      QPoint((deviceSize.width() - shown.width()) / 2, (deviceSize.height() - shown.height()) / 2), shown);
  return view;
}

void PaintView(QPainter& painter, const BoardView& view, const QImage& image, const QRect& area,
               double devicePixelRatio, const QColor& margin) {
  painter.save();
  // Undoes the painter's scaling, so that the rectangles below count device pixels.
  painter.setTransform(QTransform::fromScale(1 / devicePixelRatio, 1 / devicePixelRatio));
  for (const QRect& rect : QRegion(area) - view.shown) painter.fillRect(rect, margin);
  const QRect part = area & view.shown;
  if (!part.isEmpty() && view.parts > 0) {
    // Nearest-neighbour replication by the view's own rule, so that the pixel
    // shown is the pixel a press there means.
    static std::vector<int> columns;
    // Kept between calls to save allocating at each paint, so two paintings must not run at once.
    static std::vector<std::uint32_t> pixels;
    columns.resize(static_cast<std::size_t>(part.width()));
    for (int i = 0; i < part.width(); ++i)
      columns[static_cast<std::size_t>(i)] = view.ImagePixel(QPoint(part.left() + i, view.shown.top())).x();
    pixels.resize(static_cast<std::size_t>(part.width()) * static_cast<std::size_t>(part.height()));
    std::uint32_t* to = pixels.data();
    for (int row = 0; row < part.height(); ++row) {
      const int y = view.ImagePixel(QPoint(view.shown.left(), part.top() + row)).y();
      // Reads whole 32-bit pixels, so the image's format must have that size.
      const auto* from = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
      for (int i = 0; i < part.width(); ++i) *to++ = from[columns[static_cast<std::size_t>(i)]];
    }
    // Wraps pixels without copying them; the buffer has to stay unchanged until the block is
    // drawn.
    const QImage block(reinterpret_cast<const uchar*>(pixels.data()), part.width(), part.height(),
                       part.width() * 4, image.format());
    painter.drawImage(part.topLeft(), block);
  }
  painter.restore();
}

// False also for a null widget or one that is not a ClientArea, as the cast then gives null.
bool BoardScaled(const QWidget* client) {
  const auto* area = dynamic_cast<const ClientArea*>(client);
  return area && area->Scaled();
}

bool BoardResized(const QWidget* client) {
  const auto* area = dynamic_cast<const ClientArea*>(client);
  return area && area->Resized();
}

}  // namespace platform
