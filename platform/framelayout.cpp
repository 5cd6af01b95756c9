// SPDX-License-Identifier: MIT
// The frame round a top-level window's client area, and its first size.
#include "platform/framelayout.h"

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QSizePolicy>
#include <QStyle>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <cmath>

#include "platform/internal.h"

namespace platform {

namespace {

QVBoxLayout* BodyLayout(const HWND__* window) {
  QWidget* body = window->client ? window->client->parentWidget() : nullptr;
  return body ? qobject_cast<QVBoxLayout*>(body->layout()) : nullptr;
}

// Shrinks the frame to room, the frame's own size without the desktop's
// decorations, scaling the client area as the board scales: the whole board
// shows, without margins.
void FitWithin(HWND__* window, QSize room) {
  QWidget* frame = window->frame;
  const QWidget* client = window->client;
  if (frame->width() <= room.width() && frame->height() <= room.height()) return;
  const QSize around = frame->size() - client->size();  // the menu bar and the lines under the board
  const QSize board = window->backing.size();
  const QSize space = room - around;
  const double scale = std::min(static_cast<double>(space.width()) / board.width(),
                                static_cast<double>(space.height()) / board.height());
  const QSize fitted(static_cast<int>(std::floor(board.width() * scale)),
                     static_cast<int>(std::floor(board.height() * scale)));
  frame->resize(fitted.expandedTo(client->minimumSizeHint()) + around);
}

// Once the desktop has framed the window, its decorations are known: the
// whole window, decorations included, is brought onto the available area.
class FitWhenFramed : public QObject {
 public:
  FitWhenFramed(HWND__* window, QWindow* handle) : QObject(handle), window_(window), handle_(handle) {
    handle->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Expose || !handle_->isExposed()) return false;
    handle_->removeEventFilter(this);
    deleteLater();
    QWidget* frame = window_->frame;
    if (!frame || !frame->screen() || !window_->client) return false;
    const QRect available = frame->screen()->availableGeometry();
    const QSize decorations = frame->frameGeometry().size() - frame->size();
    FitWithin(window_, available.size() - decorations);
    const QSize whole = frame->size() + decorations;
    const QPoint at = frame->frameGeometry().topLeft();
    const QPoint within(std::clamp(at.x(), available.left(),
                                   std::max(available.left(), available.right() + 1 - whole.width())),
                        std::clamp(at.y(), available.top(),
                                   std::max(available.top(), available.bottom() + 1 - whole.height())));
    if (within != at) frame->move(within);
    return false;
  }

 private:
  HWND__* window_;
  QWindow* handle_;
};

}  // namespace

void MakeBody(QMainWindow* frame, ClientArea* client) {
  auto* body = new QWidget(frame);
  auto* layout = new QVBoxLayout(body);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(client, 1);
  frame->setCentralWidget(body);
}

bool GoesUnderClient(const HWND__* window, int top) {
  return window->systemSized && !window->parent && window->frame && !window->frame->isVisible() &&
         BodyLayout(window) && top >= window->backing.height();
}

void PutUnderClient(HWND__* window, QWidget* line, int height) {
  BodyLayout(window)->addWidget(line);
  // The line is as wide as the frame, whatever its text; a longer text is cut.
  line->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
  line->setFixedHeight(height);
  window->frame->resize(window->frame->width(), window->frame->height() + height);
}

void FitToScreen(HWND__* window) {
  QWidget* frame = window->frame;
  if (!frame || !window->client || !frame->screen()) return;
  // Until the desktop frames the window, a title bar's height is a guess.
  const int title = frame->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, frame);
  FitWithin(window, frame->screen()->availableGeometry().size() - QSize(0, title));
  frame->winId();  // the native window, to hear when it is framed
  if (QWindow* handle = frame->windowHandle()) new FitWhenFramed(window, handle);
}

}  // namespace platform
