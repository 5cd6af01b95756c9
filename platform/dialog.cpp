// SPDX-License-Identifier: MIT
// Modal dialogs from dialog templates: controls laid out in dialog units, a
// message loop of their own, and the default handling of Enter, Escape and
// close requests.
#include <strings.h>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "platform/state.h"

namespace platform {

namespace {

// Dialog units: a quarter of the font's average character width across, an
// eighth of its height down.
struct DialogUnits {
  // Pixels per four horizontal units and per eight vertical ones. X and Y multiply before they
  // divide, so only the last fraction is lost: with baseX 7, X(10) is 70 / 4 = 17, where dividing
  // first would give 10.
  int baseX;
  int baseY;
  int X(int units) const { return units * baseX / 4; }
  int Y(int units) const { return units * baseY / 8; }
};

DialogUnits UnitsOf(const QFont& font) {
  QFontMetrics metrics(font);
  // At least 1, since a base of 0 would shrink every control to nothing.
  return DialogUnits{std::max(1, metrics.averageCharWidth()), std::max(1, metrics.height())};
}

// Turns the toolkit's Enter, Escape and close requests into the messages
// Windows gives a dialog.
class DialogKeys : public QObject {
 public:
  explicit DialogKeys(HWND dialog) : dialog_(dialog) {}

 protected:
  // Returning true keeps the event from the widget, so a focused button doesn't handle Enter
  // itself. The messages go to the dialog whichever control was watched, and they are posted, so
  // they are handled in a later turn of the message loop.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        PostMessage(dialog_, WM_KEYDOWN, VK_RETURN, 1);
        return true;
      }
      if (key == Qt::Key_Escape) {
        PostMessage(dialog_, WM_KEYDOWN, VK_ESCAPE, 1);
        return true;
      }
    } else if (event->type() == QEvent::Close && watched->isWidgetType() &&
               static_cast<QWidget*>(watched)->isWindow()) {
      // Ignored so that the toolkit leaves the frame open; whether the dialog ends is up to its
      // procedure, by way of WM_CLOSE.
      event->ignore();
      PostMessage(dialog_, WM_CLOSE, 0, 0);
      return true;
    }
    return false;
  }

 private:
  HWND dialog_;
};

// The button Enter presses: the one with the focus, else the template's default button, else IDOK
// even if no such button exists. Focus needs a pass of its own, or a default button found earlier
// would win over it.
int DefaultButtonId(HWND dialog) {
  for (HWND child : LiveWindows()) {
    if (child->parent != dialog || child->kind != HWND__::Kind::Button || !child->frame) continue;
    if (child->frame->hasFocus()) return child->id;
  }
  for (HWND child : LiveWindows()) {
    if (child->parent != dialog || child->kind != HWND__::Kind::Button || !child->frame) continue;
    if (auto* button = qobject_cast<QPushButton*>(child->frame); button && button->isDefault())
      return child->id;
  }
  return IDOK;
}

LRESULT DialogWindowProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  HWND__* window = Lookup(dialog);
  if (!window) return 0;
  // Any nonzero answer ends the handling and becomes TRUE, the value DialogBox sees for
  // WM_INITDIALOG.
  if (window->dialogProc && window->dialogProc(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_CLOSE:
      // Nothing is closed here: the request comes back as a Cancel command, and the dialog stays
      // up until its procedure calls EndDialog.
      PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(DefaultButtonId(dialog)), 0);
      } else if (wParam == VK_ESCAPE) {
        PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      }
      return 0;
    case WM_PAINT:
      return DefWindowProc(dialog, message, wParam, lParam);
    default:
      return 0;
  }
}

HWND AddControl(HWND dialog, const DLGITEMTEMPLATE& item, const DialogUnits& units) {
  HWND__* owner = Lookup(dialog);
  HWND control = NewWindow();
  control->parent = dialog;
  control->id = item.id;
  const QRect geometry(units.X(item.x), units.Y(item.y), units.X(item.cx), units.Y(item.cy));
  const QString text = QString::fromLocal8Bit(TranslateText(item.text ? item.text : ""));
  if (strcasecmp(item.className, "BUTTON") == 0) {
    control->kind = HWND__::Kind::Button;
    auto* button = new QPushButton(text, owner->client);
    button->setGeometry(geometry);
    // StrongFocus also marks the button as a tab stop for FocusFirstTabStop.
    button->setFocusPolicy(item.style & WS_TABSTOP ? Qt::StrongFocus : Qt::ClickFocus);
    // The low four bits are one number, the button's type, so they are masked out and compared
    // whole rather than tested as flags.
    button->setDefault((item.style & 0x0F) == BS_DEFPUSHBUTTON);
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, [control] {
      // Sent, not posted, so the procedure has run before the click returns. The handle is looked
      // up again because the lambda holds only the handle.
      if (HWND__* w = Lookup(control)) SendMessage(w->parent, WM_COMMAND, static_cast<WPARAM>(w->id), 0);
    });
    control->frame = button;
  } else {
    control->kind = HWND__::Kind::Static;
    auto* label = new QLabel(owner->client);
    label->setFocusPolicy(Qt::NoFocus);
    if ((item.style & 0x0F) == SS_ICON) {
      // For an icon the item's text is a resource name, and the label takes the image's own size
      // in place of the template's cx and cy.
      HICON icon = LoadIcon(nullptr, item.text);
      if (icon) {
        label->setPixmap(QPixmap::fromImage(icon->image));
        label->setGeometry(geometry.x(), geometry.y(), icon->image.width(), icon->image.height());
      }
    } else {
      label->setText(text);
      label->setWordWrap(true);
      label->setAlignment(((item.style & 0x0F) == SS_CENTER ? Qt::AlignHCenter : Qt::AlignLeft) |
                          Qt::AlignTop);
      label->setGeometry(geometry);
    }
    control->frame = label;
  }
  control->frame->show();
  return control;
}

void FocusFirstTabStop(HWND dialog) {
  for (HWND child : LiveWindows()) {
    if (child->parent == dialog && child->frame && child->frame->focusPolicy() == Qt::StrongFocus) {
      child->frame->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
}

}  // namespace

namespace testing {

void SetDialogHook(DialogHook hook) {
  State().tests.dialogHook = std::move(hook);
}

}  // namespace testing

}  // namespace platform

using namespace platform;

int DialogBox(HINSTANCE, const char* templateName, HWND owner, DLGPROC proc) {
  const auto* layout = static_cast<const DLGTEMPLATE*>(FindResource(RT_DIALOG, templateName));
  if (!layout) return -1;

  HWND dialog = NewWindow();
  dialog->kind = HWND__::Kind::Dialog;
  dialog->proc = DialogWindowProc;
  dialog->dialogProc = proc;
  dialog->parent = owner;
  dialog->background = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));

  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so both bits must be set; a plain nonzero
  // test would give a title bar to a dialog with only one of them.
  const bool caption = (layout->style & WS_CAPTION) == WS_CAPTION;
  auto* frame = new QWidget(nullptr, caption ? Qt::Dialog : Qt::Dialog | Qt::FramelessWindowHint);
  frame->setWindowModality(Qt::ApplicationModal);
  // A dialog frame is a dark band round the client area, outside it.
  const int border = (layout->style & WS_DLGFRAME) ? 2 : ((layout->style & WS_BORDER) ? 1 : 0);
  frame->setAutoFillBackground(true);
  QPalette framePalette = frame->palette();
  framePalette.setColor(QPalette::Window, QColor(64, 64, 64));
  frame->setPalette(framePalette);
  auto* layoutBox = new QVBoxLayout(frame);
  layoutBox->setContentsMargins(border, border, border, border);
  auto* client = new ClientArea(dialog, frame);
  // Child widgets inherit the palette, so without this the client area and its controls would take
  // on the band's dark colour.
  client->setPalette(QApplication::palette());
  layoutBox->addWidget(client);
  dialog->frame = frame;
  dialog->client = client;

  const DialogUnits units = UnitsOf(QApplication::font());
  const QSize clientSize(units.X(layout->cx), units.Y(layout->cy));
  client->setFixedSize(clientSize);
  client->ResizeBacking(clientSize);
  // The template's position counts from the owner's client area, or from the primary screen's
  // corner without one. With bases 8 and 16, x 20 and y 10 put the frame 40 and 20 pixels from
  // there.
  QPoint origin = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry().topLeft()
                                                   : QPoint(0, 0);
  if (QWidget* ownerWidget = DialogParent(owner); ownerWidget && Lookup(owner)->client) {
    origin = Lookup(owner)->client->mapToGlobal(QPoint(0, 0));
  }
  frame->move(origin + QPoint(units.X(layout->x), units.Y(layout->y)));

  auto* keys = new DialogKeys(dialog);
  keys->setParent(frame);
  frame->installEventFilter(keys);
  client->installEventFilter(keys);
  for (int i = 0; i < layout->itemCount; ++i) {
    HWND control = AddControl(dialog, layout->items[i], units);
    control->frame->installEventFilter(keys);
  }

  // Sent before the frame is shown, so the procedure can fill in the controls or even end the
  // dialog unseen. A zero answer leaves the focus as the procedure set it.
  if (SendMessage(dialog, WM_INITDIALOG, 0, 0)) FocusFirstTabStop(dialog);
  InvalidateRect(dialog, nullptr, TRUE);
  if (Lookup(dialog) && !dialog->dialogEnded) frame->show();

  bool hooked = false;
  // The lookup comes first, as a message may have destroyed the window whose flag is read next.
  while (Lookup(dialog) && !dialog->dialogEnded) {
    if (!hooked && State().tests.dialogHook) {
      hooked = true;
      // Pending messages and paints are run first, so that the hook meets a settled dialog; the
      // loop condition is then tested again, as the hook may have ended it.
      while ((!QueueEmpty() || PaintPending()) && RunOneMessage(false)) {
      }
      State().tests.dialogHook(dialog);
      continue;
    }
    if (!RunOneMessage(true)) break;
  }
  // Read before DestroyWindow; -1 if the window is already gone.
  const int result = Lookup(dialog) ? dialog->dialogResult : -1;
  DestroyWindow(dialog);
  return result;
}

void EndDialog(HWND dialog, int result) {
  HWND__* window = Lookup(dialog);
  if (!window || window->kind != HWND__::Kind::Dialog) return;
  // Only marks and hides the dialog. DialogBox destroys it once its loop sees the flag, so the
  // procedure may go on using the handle after this call, and a second call before then replaces
  // the result.
  window->dialogEnded = true;
  window->dialogResult = result;
  if (window->frame) window->frame->hide();
}

// Procedures are called directly, so the pointer serves as its own instance and nothing is
// allocated.
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) {
  return proc;
}
