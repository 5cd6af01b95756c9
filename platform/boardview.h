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

// The image's w x h pixels on device pixels of the widget: shown in `shown`,
// each image pixel as parts/unit device pixels across and down. The step,
// unit, is the image's own aspect in its lowest terms (4 x 3 for 640 x 480)
// cut to one pixel, so both directions scale by the same ratio exactly.
struct BoardView {
  QSize image;
  QRect shown;  // device pixels of the widget
  int parts = 1;
  int unit = 1;

  bool Identity() const { return shown == QRect(QPoint(0, 0), image); }
  // The image pixel a device pixel of shown shows: the one for which the
  // device pixel's column c satisfies c - left = floor(x * parts / unit)
  // rounded up to whole pixels, which is floor((c - left) * unit / parts).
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
