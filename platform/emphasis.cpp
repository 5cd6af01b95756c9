// SPDX-License-Identifier: MIT
// Emphasis of a static control's text: bold and in a colour of the caller's.
#include <QApplication>
#include <QLabel>

#include "platform/internal.h"

using namespace platform;

namespace {

QLabel* LabelOf(HWND hwnd) {
  HWND__* window = Lookup(hwnd);
  return window && window->kind == HWND__::Kind::Static ? qobject_cast<QLabel*>(window->frame) : nullptr;
}

}  // namespace

BOOL SetTextEmphasis(HWND hwnd, BOOL emphasis, COLORREF color) {
  QLabel* label = LabelOf(hwnd);
  if (!label) return FALSE;
  QFont font = QApplication::font();
  font.setBold(emphasis != FALSE);
  label->setFont(font);
  QPalette palette = label->palette();
  const QColor text = emphasis ? ColorOf(color) : QApplication::palette().color(QPalette::WindowText);
  palette.setColor(QPalette::WindowText, text);
  label->setPalette(palette);
  return TRUE;
}

namespace platform::testing {

bool TextEmphasized(HWND hwnd) {
  QLabel* label = LabelOf(hwnd);
  return label && label->font().bold();
}

}  // namespace platform::testing
