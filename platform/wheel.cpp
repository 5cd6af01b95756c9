// SPDX-License-Identifier: MIT
// The mouse wheel over a client area, from the toolkit's wheel events or,
// on X, from the layer's own reading of the pointer (buttons 4 and 5).
#include <QWheelEvent>

#include "platform/internal.h"

namespace platform {

void DeliverWheel(HWND hwnd, int delta, QPoint at) {
  if (delta == 0) return;
  const auto travel = static_cast<std::int16_t>(delta < -32768 ? -32768 : (delta > 32767 ? 32767 : delta));
  const auto x = static_cast<std::int16_t>(at.x());
  const auto y = static_cast<std::int16_t>(at.y());
  Post(MSG{hwnd,
           WM_MOUSEWHEEL,
           static_cast<WPARAM>(travel),
           MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)),
           0,
           {x, y}});
}

// The toolkit gives the travel in eighths of a degree, 120 a notch of a
// common wheel, as Windows counts it; a finer wheel or a touchpad gives
// parts of that. Only the vertical wheel turns.
void ClientArea::wheelEvent(QWheelEvent* event) {
  event->accept();
  QPoint board;
  if (BoardPoint(event->position(), &board)) DeliverWheel(window_, event->angleDelta().y(), board);
}

}  // namespace platform
