// SPDX-License-Identifier: MIT
// Captions drawn with QPainter, under a QGuiApplication of the tool's own:
// text needs the font database, which needs an application.
#include "tools/tgwset/labels.h"

#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <memory>

#include "tools/tgwset/render.h"

// Works on a sheet image that is already on disk: it loads the file, paints one caption into the
// strip at the foot of each cell and saves the result over the same path as PNG. RenderSheet must
// therefore have written the sheet first; an image that does not load gives 0.
int CaptionSheet(const char* path, const std::vector<std::string>& captions) {
  std::unique_ptr<QGuiApplication> application;
  if (!QGuiApplication::instance()) {
    // An environment that names a platform keeps its choice; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QGuiApplication refers to argc and argv for as long as it lives, so they are static.
    static int argc = 1;
    static char name[] = "tgwset";
    static char* argv[] = {name, nullptr};
    application = std::make_unique<QGuiApplication>(argc, argv);
  }
  QImage sheet(QString::fromLocal8Bit(path));
  if (sheet.isNull()) return 0;
  {
    // The inner block ends the painter before the sheet is saved.
    QPainter painter(&sheet);
    QFont font = painter.font();
    font.setPixelSize(kCaptionHeight - 3);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetrics metrics(font);
    for (std::size_t i = 0; i < captions.size(); ++i) {
      const int left = static_cast<int>(i % kSheetColumns) * kCellWidth;
      const int top = static_cast<int>(i / kSheetColumns) * kCellHeight;
      const QRect box(left + 3, top + kCellHeight - kCaptionHeight - 1, kCellWidth - 6, kCaptionHeight);
      const QString text =
          metrics.elidedText(QString::fromUtf8(captions[i].c_str()), Qt::ElideRight, box.width());
      painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, text);
    }
  }
  return sheet.save(QString::fromLocal8Bit(path), "PNG") ? 1 : 0;
}
