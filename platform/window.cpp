// SPDX-License-Identifier: MIT
// Window classes, windows and child buttons on Qt widgets.
#include <strings.h>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <algorithm>
#include <csignal>
#include <cstring>

#include "platform/framelayout.h"
#include "platform/state.h"
#include "platform/xbackend.h"

namespace platform {

namespace {

const WindowClass* FindClass(const char* name) {
  for (const WindowClass& cls : State().classes) {
    if (strcasecmp(cls.name.c_str(), name) == 0) return &cls;
  }
  return nullptr;
}

// A client area as large as the board needs when the program lets the system
// choose the size.
constexpr int kDefaultClientWidth = 640;
constexpr int kDefaultClientHeight = 480;

}  // namespace

HWND__* Lookup(HWND hwnd) {
  if (!hwnd) return nullptr;
  for (const auto& window : State().windows) {
    if (window.get() == hwnd) return window->alive ? window.get() : nullptr;
  }
  return nullptr;
}

std::vector<HWND> LiveWindows() {
  std::vector<HWND> live;
  for (const auto& window : State().windows) {
    if (window->alive) live.push_back(window.get());
  }
  return live;
}

HWND NewWindow() {
  State().windows.push_back(std::make_unique<HWND__>());
  return State().windows.back().get();
}

void ForgetWindows() {
  for (const auto& window : State().windows) {
    if (window->alive && window->frame && !window->parent) delete window->frame;
    window->alive = false;
  }
}

QWidget* DialogParent(HWND owner) {
  HWND__* window = Lookup(owner);
  if (!window || !window->frame) return nullptr;
  return window->frame->isVisible() ? window->frame->window() : nullptr;
}

// ---- ClientArea ------------------------------------------------------------

ClientArea::ClientArea(HWND window, QWidget* parent) : QWidget(parent), window_(window) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

void ClientArea::ResizeBacking(const QSize& size) {
  imageSize_ = size;
  HWND__* w = window_;
  if (w->backing.size() == size) return;
  QImage grown = NewBackingImage(size);
  QColor background = w->background ? BrushOf(w->background)->color : QColor(Qt::white);
  grown.fill(background);
  if (!w->backing.isNull()) {
    QPainter painter(&grown);
    painter.drawImage(0, 0, w->backing);
  }
  w->backing = grown;
}

QSize ClientArea::sizeHint() const {
  return imageSize_;
}

// Shrunk, the board keeps a quarter of its width and height.
QSize ClientArea::minimumSizeHint() const {
  return imageSize_ / 4;
}

bool ClientArea::Scaled() const {
  return devicePixelRatioF() != 1.0 || Resized();
}

bool ClientArea::Resized() const {
  return size() != imageSize_;
}

BoardView ClientArea::View() const {
  const qreal ratio = devicePixelRatioF();
  return ViewOf(imageSize_, QSize(qRound(width() * ratio), qRound(height() * ratio)));
}

QRect ClientArea::WidgetRect(const QRect& area) const {
  if (!Scaled()) return area;
  const qreal ratio = devicePixelRatioF();
  const QRect device = View().DeviceRect(area);
  return QRectF(device.x() / ratio, device.y() / ratio, device.width() / ratio, device.height() / ratio)
      .toAlignedRect();
}

void ClientArea::Place(QWidget* child, const QRect& area) {
  placed_.push_back(Placed{child, area});
  PlaceChild(placed_.back());
}

// A control over the board scales with it, its text too.
void ClientArea::PlaceChild(const Placed& placed) {
  if (!placed.child) return;
  placed.child->setGeometry(WidgetRect(placed.area));
  const BoardView view = View();
  const double scale = view.unit ? view.parts / (view.unit * devicePixelRatioF()) : 1.0;
  if (!Scaled() || scale == 1.0) return placed.child->setFont(QFont());
  QFont font = this->font();
  if (font.pointSizeF() > 0) {
    font.setPointSizeF(std::max(1.0, font.pointSizeF() * scale));
  } else {
    font.setPixelSize(std::max(1, qRound(font.pixelSize() * scale)));
  }
  placed.child->setFont(font);
}

void ClientArea::ShowPainted(const QRect& painted) {
  if (ShowOnDisplay(this, window_->backing, painted)) return;
  const QRect area = WidgetRect(painted);
  if (!area.isEmpty()) repaint(area);
}

void ClientArea::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  if (!Scaled()) {
    for (const QRect& rect : event->region()) painter.drawImage(rect, window_->backing, rect);
    return;
  }
  const qreal ratio = devicePixelRatioF();
  const BoardView view = View();
  const QRect device(QPoint(0, 0), QSize(qRound(width() * ratio), qRound(height() * ratio)));
  const QColor margin = palette().color(QPalette::Mid);
  for (const QRect& rect : event->region()) {
    const QRect area = QRectF(rect.x() * ratio, rect.y() * ratio, rect.width() * ratio, rect.height() * ratio)
                           .toAlignedRect();
    PaintView(painter, view, window_->backing, area & device, ratio, margin);
  }
}

// The client area keeps its size whatever the widget's, which only sets the
// scale: the controls over it follow, and only a new size of its own (the
// first showing) redraws it and is told to the window.
void ClientArea::resizeEvent(QResizeEvent*) {
  for (const Placed& placed : placed_) PlaceChild(placed);
  const QSize size = imageSize_;
  if (size == reported_) return;
  reported_ = size;
  if (window_->classStyle & (CS_HREDRAW | CS_VREDRAW)) InvalidateRect(window_, nullptr, TRUE);
  MSG msg{window_, WM_SIZE, 0, MAKELPARAM(static_cast<WORD>(size.width()), static_cast<WORD>(size.height())),
          0,       {0, 0}};
  Post(msg);
}

bool ClientArea::BoardPoint(QPointF position, QPoint* board) const {
  // Without a capture, Windows shows a window only the mouse that is over it;
  // Qt's implicit grab would deliver positions outside, so drop those. Scaled,
  // the position is the board pixel shown under the pointer; the margins are
  // not the board.
  if (Scaled()) {
    const qreal ratio = devicePixelRatioF();
    const QPoint device(qFloor(position.x() * ratio), qFloor(position.y() * ratio));
    const BoardView view = View();
    if (!view.shown.contains(device)) return false;
    *board = view.ImagePixel(device);
    return true;
  }
  *board = position.toPoint();
  return rect().contains(*board);
}

void ClientArea::PostMouse(QMouseEvent* event, UINT leftMessage, UINT rightMessage) {
  QPoint pos;
  if (!BoardPoint(event->position(), &pos)) return;
  UINT message = leftMessage;
  if (event->button() == Qt::RightButton) message = rightMessage;
  WPARAM keys = 0;
  if (event->buttons() & Qt::LeftButton) keys |= MK_LBUTTON;
  if (event->buttons() & Qt::RightButton) keys |= MK_RBUTTON;
  MSG msg{window_, message,
          keys,    MAKELPARAM(static_cast<WORD>(pos.x()), static_cast<WORD>(pos.y())),
          0,       {static_cast<std::int16_t>(pos.x()), static_cast<std::int16_t>(pos.y())}};
  Post(msg);
}

void ClientArea::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  PostMouse(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN);
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  PostMouse(event, WM_LBUTTONUP, WM_RBUTTONUP);
}

void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  if (window_->classStyle & CS_DBLCLKS) {
    PostMouse(event, WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK);
  } else {
    PostMouse(event, WM_LBUTTONDOWN, WM_RBUTTONDOWN);
  }
}

void ClientArea::mouseMoveEvent(QMouseEvent* event) {
  PostMouse(event, WM_MOUSEMOVE, WM_MOUSEMOVE);
}

namespace {

// Virtual key of a Qt key, and the character it types (0 for none). The
// character rides in bits 16-23 of lParam, where Windows keeps the scan
// code, so that TranslateMessage can make the WM_CHAR.
WPARAM VirtualKey(const QKeyEvent* event) {
  const int key = event->key();
  if (key == Qt::Key_Return || key == Qt::Key_Enter) return VK_RETURN;
  if (key == Qt::Key_Escape) return VK_ESCAPE;
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return static_cast<WPARAM>(key);
  return static_cast<WPARAM>(key & 0xFF);
}

LPARAM KeyData(const QKeyEvent* event) {
  const QString text = event->text();
  const int character = text.size() == 1 && text[0].unicode() < 0x80 ? text[0].unicode() : 0;
  return 1 | (character << 16);
}

}  // namespace

void ClientArea::keyPressEvent(QKeyEvent* event) {
  Post(MSG{window_, WM_KEYDOWN, VirtualKey(event), KeyData(event), 0, {0, 0}});
}

void ClientArea::keyReleaseEvent(QKeyEvent* event) {
  Post(MSG{window_, WM_KEYUP, VirtualKey(event), KeyData(event), 0, {0, 0}});
}

namespace {

// A top-level window's frame: a close request from the desktop or from Qt
// is not Qt's to carry out (it would only hide the frame); it becomes the
// window's WM_CLOSE.
class Frame : public QMainWindow {
 public:
  explicit Frame(HWND window) : window_(window) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    RequestClose(window_);
  }

 private:
  HWND window_;
};

// What the layer sets up for the whole process with the first top-level
// window the program makes: a write past the file size limit fails with
// EFBIG, which the program tells, instead of ending the process by the
// signal; other programs reach that window through the command channel;
// and the end of the session closes it.
void StartProcessOnce(HWND hwnd) {
  if (State().channelStarted) return;
  State().channelStarted = true;
  std::signal(SIGXFSZ, SIG_IGN);
  StartCommandChannel(hwnd);
  WatchSessionEnd(hwnd);
}

HWND CreateOverlapped(const WindowClass& cls, const char* title, int width, int height) {
  HWND hwnd = NewWindow();
  hwnd->kind = HWND__::Kind::Overlapped;
  hwnd->classStyle = cls.wc.style;
  hwnd->proc = cls.wc.lpfnWndProc;
  hwnd->background = cls.wc.hbrBackground;

  auto* frame = new Frame(hwnd);
  frame->setWindowTitle(QString::fromLocal8Bit(title));
  if (cls.wc.hIcon) frame->setWindowIcon(QIcon(QPixmap::fromImage(cls.wc.hIcon->image)));
  hwnd->frame = frame;
  auto* client = new ClientArea(hwnd, frame);
  hwnd->client = client;
  MakeBody(frame, client);
  ReadPointerOnDisplay(hwnd, client);
  if (cls.wc.lpszMenuName) {
    auto* items = static_cast<const MENUITEMTEMPLATE*>(FindResource(RT_MENU, cls.wc.lpszMenuName));
    if (items) hwnd->menu.reset(BuildMenuBar(hwnd, frame, items));
  }
  hwnd->systemSized = width == CW_USEDEFAULT || height == CW_USEDEFAULT;
  if (width == CW_USEDEFAULT) width = kDefaultClientWidth;
  if (height == CW_USEDEFAULT) height = kDefaultClientHeight;
  frame->resize(width, height);
  client->resize(width, height);
  client->ResizeBacking(QSize(width, height));
  hwnd->update = QRegion();
  hwnd->eraseUpdate = false;

  QObject::connect(frame, &QObject::destroyed, [hwnd] {
    if (HWND__* w = Lookup(hwnd)) {
      w->frame = nullptr;
      w->client = nullptr;
    }
  });
  return hwnd;
}

// A new child window of owner, a window with a client area; null where
// owner has none.
HWND NewChild(HWND__* owner, HWND__::Kind kind, int id) {
  if (!owner || !owner->client) return nullptr;
  HWND hwnd = NewWindow();
  hwnd->kind = kind;
  hwnd->parent = owner;
  hwnd->id = id;
  return hwnd;
}

HWND CreateButton(const char* text, DWORD style, int x, int y, int width, int height, HWND parent, int id) {
  HWND__* owner = Lookup(parent);
  HWND hwnd = NewChild(owner, HWND__::Kind::Button, id);
  if (!hwnd) return nullptr;
  auto* button = new QPushButton(QString::fromLocal8Bit(text), owner->client);
  owner->client->Place(button, QRect(x, y, width, height));
  button->setFocusPolicy(Qt::NoFocus);
  if (style & WS_DISABLED) button->setEnabled(false);
  hwnd->frame = button;
  // A push button tells its parent it was clicked with a command message
  // carrying its identifier, sent as Windows sends it.
  QObject::connect(button, &QPushButton::clicked, [hwnd] {
    if (HWND__* w = Lookup(hwnd)) SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), 0);
  });
  if (style & WS_VISIBLE) button->show();
  return hwnd;
}

// A static control: a line of text in the system font on the window's
// background, painted by the control itself. One below the client area of a
// window the system sizes goes under it, into the frame.
HWND CreateStatic(const char* text, DWORD style, int x, int y, int width, int height, HWND parent, int id) {
  HWND__* owner = Lookup(parent);
  HWND hwnd = NewChild(owner, HWND__::Kind::Static, id);
  if (!hwnd) return nullptr;
  const bool underClient = GoesUnderClient(owner, y);
  auto* label = new QLabel(QString::fromLocal8Bit(text ? text : ""),
                           underClient ? owner->client->parentWidget() : owner->client);
  label->setFont(QApplication::font());
  label->setTextFormat(Qt::PlainText);
  label->setAutoFillBackground(true);
  label->setIndent(QFontMetrics(label->font()).averageCharWidth());
  label->setAlignment((((style & 0x0F) == SS_CENTER) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter);
  label->setFocusPolicy(Qt::NoFocus);
  hwnd->frame = label;
  if (underClient) {
    PutUnderClient(owner, label, height);
  } else {
    owner->client->Place(label, QRect(x, y, width, height));
  }
  if (style & WS_VISIBLE) label->show();
  return hwnd;
}

}  // namespace

}  // namespace platform

using namespace platform;

ATOM RegisterClass(const WNDCLASS* wndClass) {
  if (!wndClass || !wndClass->lpszClassName || FindClass(wndClass->lpszClassName)) return 0;
  State().classes.push_back(WindowClass{wndClass->lpszClassName, *wndClass});
  return static_cast<ATOM>(State().classes.size());
}

HWND CreateWindow(const char* className, const char* windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menu, HINSTANCE, void*) {
  if (strcasecmp(className, "BUTTON") == 0) {
    return CreateButton(windowName, style, x, y, width, height, parent,
                        static_cast<int>(reinterpret_cast<std::uintptr_t>(menu)));
  }
  if (strcasecmp(className, "STATIC") == 0) {
    return CreateStatic(windowName, style, x, y, width, height, parent,
                        static_cast<int>(reinterpret_cast<std::uintptr_t>(menu)));
  }
  const WindowClass* cls = FindClass(className);
  if (!cls) return nullptr;
  if (x != CW_USEDEFAULT || y != CW_USEDEFAULT || menu)
    ReportUnsupported("CreateWindow", "a position or a menu for a top-level window; the desktop places it");
  HWND hwnd = CreateOverlapped(*cls, windowName, width, height);
  StartProcessOnce(hwnd);
  if (SendMessage(hwnd, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  return hwnd;
}

BOOL DestroyWindow(HWND hwnd) {
  HWND__* window = Lookup(hwnd);
  if (!window) return FALSE;
  if (window->kind == HWND__::Kind::Overlapped || window->kind == HWND__::Kind::Dialog) {
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (HWND child : LiveWindows()) {
      if (child->parent == hwnd) child->alive = false;
    }
  }
  window->alive = false;
  // The record stays till the reset, its pixels not: no one sees them again,
  // and the start-up logo's would stay beside the main window's for good.
  window->backing = QImage();
  if (window->frame) {
    QWidget* frame = window->frame;
    window->frame = nullptr;
    window->client = nullptr;
    frame->hide();
    frame->deleteLater();
  }
  return TRUE;
}

BOOL ShowWindow(HWND hwnd, int cmdShow) {
  if (cmdShow != SW_HIDE && cmdShow != SW_SHOWNORMAL)
    ReportUnsupported("ShowWindow", "a command but SW_HIDE and SW_SHOWNORMAL; the window shows normally");
  HWND__* window = Lookup(hwnd);
  if (!window || !window->frame) return FALSE;
  const BOOL wasVisible = window->frame->isVisible();
  if (cmdShow == SW_HIDE) {
    window->frame->hide();
  } else {
    if (window->menu) {
      QWidget* frame = window->frame;
      frame->resize(frame->width(), frame->height() + ShowMenuBar(window->menu.get()));
    }
    if (window->systemSized && !window->parent && window->kind == HWND__::Kind::Overlapped)
      FitToScreen(window);
    window->systemSized = false;
    window->frame->show();
    window->frame->activateWindow();
  }
  return wasVisible;
}

BOOL IsWindow(HWND hwnd) {
  return Lookup(hwnd) ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND hwnd) {
  HWND__* window = Lookup(hwnd);
  return window && window->frame && window->frame->isVisible() ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hwnd, BOOL enable) {
  HWND__* window = Lookup(hwnd);
  if (!window || !window->frame) return FALSE;
  const BOOL wasDisabled = window->frame->isEnabled() ? FALSE : TRUE;
  window->frame->setEnabled(enable != FALSE);
  Record({testing::CallKind::WindowEnable, hwnd, static_cast<UINT>(window->id), enable ? UINT{1} : UINT{0}});
  return wasDisabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  HWND__* window = Lookup(hwnd);
  return window && window->frame && window->frame->isEnabled() ? TRUE : FALSE;
}

void GetClientRect(HWND hwnd, RECT* rect) {
  *rect = RECT{0, 0, 0, 0};
  HWND__* window = Lookup(hwnd);
  if (!window) return;
  const QSize size =
      window->client ? window->backing.size() : (window->frame ? window->frame->size() : QSize(0, 0));
  rect->right = static_cast<std::int16_t>(size.width());
  rect->bottom = static_cast<std::int16_t>(size.height());
}

HWND GetDlgItem(HWND dialog, int id) {
  for (HWND child : LiveWindows()) {
    if (child->parent == dialog && child->id == id && child->kind != HWND__::Kind::Dialog) return child;
  }
  return nullptr;
}

BOOL SetWindowText(HWND hwnd, const char* text) {
  HWND__* window = Lookup(hwnd);
  if (!window || !window->frame) return FALSE;
  const QString value = QString::fromLocal8Bit(text ? text : "");
  if (auto* label = qobject_cast<QLabel*>(window->frame)) {
    label->setText(value);
  } else if (auto* button = qobject_cast<QPushButton*>(window->frame)) {
    button->setText(value);
  } else {
    window->frame->setWindowTitle(value);
  }
  return TRUE;
}

int GetWindowText(HWND hwnd, char* text, int maxCount) {
  if (maxCount <= 0) return 0;
  text[0] = '\0';
  HWND__* window = Lookup(hwnd);
  if (!window || !window->frame) return 0;
  QString value = window->frame->windowTitle();
  if (auto* label = qobject_cast<QLabel*>(window->frame)) value = label->text();
  if (auto* button = qobject_cast<QPushButton*>(window->frame)) value = button->text();
  const QByteArray bytes = value.toLocal8Bit();
  const int length = std::min<int>(static_cast<int>(bytes.size()), maxCount - 1);
  std::memcpy(text, bytes.constData(), static_cast<std::size_t>(length));
  text[length] = '\0';
  return length;
}

LONG GetDialogBaseUnits() {
  const QFontMetrics metrics(QApplication::font());
  return MAKELPARAM(static_cast<WORD>(metrics.averageCharWidth()), static_cast<WORD>(metrics.height()));
}
