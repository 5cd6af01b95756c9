// SPDX-License-Identifier: MIT
// The list chooser: a modal dialog with a list of entries, each a small
// picture, a number, a name and a check mark. Entries are asked of the
// caller's procedure only when they are painted or a name is looked for,
// and a bounded number of them is kept, so that a list of any length
// opens at once and scrolls in constant time.
#include <QAbstractListModel>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>
#include <unordered_map>

#include "platform/state.h"

namespace platform {

namespace {

constexpr int kPictureWidth = 64;
constexpr int kPictureHeight = 48;
constexpr int kRowPadding = 4;
constexpr std::size_t kEntriesKept = 1024;
const QColor kSilhouette(255, 0, 255);
const QColor kMarked(0, 128, 0);

// The entries, asked for as they are needed and kept up to a bound.
class EntryModel : public QAbstractListModel {
 public:
  EntryModel(int count, CHOOSERPROC proc, QObject* parent)
      : QAbstractListModel(parent), count_(count), proc_(proc) {}

  int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || role != Qt::DisplayRole) return {};
    return QString::number(index.row() + 1) + "  " + Name(index.row());
  }

  const CHOOSERENTRY& Entry(int row) const {
    auto found = kept_.find(row);
    if (found != kept_.end()) return found->second;
    if (kept_.size() >= kEntriesKept) kept_.clear();
    CHOOSERENTRY entry{};
    if (!proc_(row, &entry)) entry = CHOOSERENTRY{};
    entry.name[sizeof entry.name - 1] = '\0';
    return kept_.emplace(row, entry).first->second;
  }

  QString Name(int row) const { return QString::fromLocal8Bit(Entry(row).name); }

 private:
  int count_;
  CHOOSERPROC proc_;
  mutable std::unordered_map<int, CHOOSERENTRY> kept_;
};

// The polygons of an entry, fitted into the picture's box, keeping their
// proportions.
QPainterPath Picture(const CHOOSERENTRY& entry, const QRectF& box) {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const int polygons = std::clamp(entry.polygonCount, 0, CHOOSER_POLYGONS);
  for (int p = 0; p < polygons; ++p) {
    const int points = std::clamp(entry.pointCounts[p], 0, CHOOSER_POINTS);
    if (points < 3) continue;
    QPolygonF polygon;
    for (int i = 0; i < points; ++i) polygon << QPointF(entry.points[p][i].x, entry.points[p][i].y);
    path.addPolygon(polygon);
    path.closeSubpath();
  }
  const QRectF bounds = path.boundingRect();
  if (bounds.isEmpty()) return {};
  const double scale = std::min(box.width() / bounds.width(), box.height() / bounds.height());
  QTransform fit;
  fit.translate(box.center().x(), box.center().y());
  fit.scale(scale, scale);
  fit.translate(-bounds.center().x(), -bounds.center().y());
  return fit.map(path);
}

class EntryDelegate : public QStyledItemDelegate {
 public:
  EntryDelegate(const EntryModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    return QSize(kPictureWidth + 40 * option.fontMetrics.averageCharWidth(),
                 std::max(kPictureHeight, option.fontMetrics.height()) + 2 * kRowPadding);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem plain = option;
    initStyleOption(&plain, index);
    plain.text.clear();
    QApplication::style()->drawControl(QStyle::CE_ItemViewItem, &plain, painter);

    const CHOOSERENTRY& entry = model_->Entry(index.row());
    const QRect row = option.rect.adjusted(kRowPadding, kRowPadding, -kRowPadding, -kRowPadding);
    const QRectF box(row.left(), row.top(), kPictureWidth, kPictureHeight);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(Picture(entry, box.adjusted(2, 2, -2, -2)), kSilhouette);
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(selected ? option.palette.color(QPalette::HighlightedText)
                             : option.palette.color(QPalette::Text));
    const QRect text = row.adjusted(kPictureWidth + 2 * kRowPadding, 0, 0, 0);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, index.data().toString());
    if (entry.marked) {
      QFont bold = option.font;
      bold.setBold(true);
      painter->setFont(bold);
      if (!selected) painter->setPen(kMarked);
      painter->drawText(text, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("\u2713"));
    }
    painter->restore();
  }

 private:
  const EntryModel* model_;
};

// Typing moves to the next entry whose name begins with what was typed
// lately, as a list on the desktop does, by names rather than numbers.
class EntryList : public QListView {
 public:
  explicit EntryList(QWidget* parent) : QListView(parent) {}

  void keyboardSearch(const QString& search) override {
    const EntryModel* entries = static_cast<const EntryModel*>(model());
    const int count = entries->rowCount(QModelIndex());
    if (count == 0 || search.isEmpty()) return;
    const bool goOn = typed_.isValid() && typed_.elapsed() < QApplication::keyboardInputInterval();
    typed_.start();
    sought_ = goOn ? sought_ + search : search;
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    // A longer name may still be the current entry's; a fresh letter moves
    // on, and so does one letter typed again and again.
    QString name = sought_;
    int first = goOn ? current : current + 1;
    if (sought_.count(sought_[0]) == sought_.size()) {
      name = sought_.left(1);
      first = current + 1;
    }
    for (int step = 0; step < count; ++step) {
      const int row = (first + step) % count;
      if (entries->Name(row).startsWith(name, Qt::CaseInsensitive)) {
        setCurrentIndex(entries->index(row));
        return;
      }
    }
  }

 private:
  QString sought_;
  QElapsedTimer typed_;
};

}  // namespace

}  // namespace platform

using namespace platform;

int ChooseFromList(HWND owner, const char* title, const char* caption, int count, int selected,
                   CHOOSERPROC proc) {
  if (!proc || count < 0) return -1;
  QDialog dialog(DialogParent(owner));
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setWindowTitle(QString::fromLocal8Bit(title ? title : ""));
  auto* layout = new QVBoxLayout(&dialog);
  auto* line = new QLabel(QString::fromLocal8Bit(caption ? caption : ""), &dialog);
  line->setTextFormat(Qt::PlainText);
  layout->addWidget(line);

  auto* list = new EntryList(&dialog);
  auto* model = new EntryModel(count, proc, list);
  list->setModel(model);
  list->setItemDelegate(new EntryDelegate(model, list));
  // One size for every entry: the list never asks all of them for theirs.
  list->setUniformItemSizes(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setEditTriggers(QAbstractItemView::NoEditTriggers);
  list->setMinimumSize(360, 6 * (kPictureHeight + 2 * kRowPadding));
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListView::activated, &dialog, &QDialog::accept);
  QObject::connect(list, &QListView::doubleClicked, &dialog, &QDialog::accept);
  buttons->button(QDialogButtonBox::Ok)->setEnabled(count > 0);
  if (count > 0) {
    const QModelIndex start = model->index(std::clamp(selected, 0, count - 1));
    list->setCurrentIndex(start);
    list->scrollTo(start, QAbstractItemView::PositionAtCenter);
  }
  list->setFocus();
  dialog.resize(dialog.sizeHint().expandedTo(QSize(420, 480)));

  bool finished = false;
  bool quit = false;
  QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
  dialog.open();
  bool hooked = false;
  // The program's messages go on while the chooser is up, as they would
  // under a modal dialog's own loop.
  while (!finished) {
    if (!hooked && State().tests.chooserHook) {
      hooked = true;
      QCoreApplication::processEvents();
      State().tests.chooserHook(&dialog);
      continue;
    }
    if (!RunOneMessage(true)) {
      quit = true;
      dialog.reject();
    }
  }
  if (quit || dialog.result() != QDialog::Accepted || !list->currentIndex().isValid()) return -1;
  return list->currentIndex().row();
}

namespace platform::testing {

void SetChooserHook(ChooserHook hook) {
  State().tests.chooserHook = std::move(hook);
}

}  // namespace platform::testing
