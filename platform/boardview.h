// SPDX-License-Identifier: MIT
// How a client area's image is shown in a widget of any size: scaled
// uniformly to the largest size that fits, centred, every screen pixel
// showing the one image pixel a press on it means. Only platform/ sees this.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

class QPainter;

namespace platform {

// The image on the widget's device pixels: in `shown`, each image pixel
// parts/unit device pixels wide and high (a fraction in lowest terms). The
// shown size is a whole multiple of the image's aspect in lowest terms (4 x 3
// for 640 x 480), so both directions scale by the same ratio exactly.
struct BoardView {
  QSize image;
  QRect shown;  // device pixels of the widget
  int parts = 1;
  int unit = 1;

  // The image pixel a device pixel of shown shows, and a press there means:
  // its offset in shown times unit/parts, rounded down, in each direction.
  QPoint ImagePixel(QPoint device) const;
  // The device pixels that show the image's rectangle.
  QRect DeviceRect(const QRect& area) const;
};

// The view of an image of that size in a widget of deviceSize device pixels.
BoardView ViewOf(QSize image, QSize deviceSize);

// Paints the device rectangle `area` of the widget: the image pixels the
// view shows there, replicated to the nearest pixel, and margin elsewhere.
// The painter paints in the widget's own coordinates at devicePixelRatio.
void PaintView(QPainter& painter, const BoardView& view, const QImage& image, const QRect& area,
               double devicePixelRatio, const QColor& margin);

}  // namespace platform
