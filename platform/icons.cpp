// SPDX-License-Identifier: MIT
// Icons from the program's resources, and the system's arrow cursor.
#include "platform/state.h"

using namespace platform;

const char* const IDC_ARROW = "#32512";

HICON LoadIcon(HINSTANCE, const char* name) {
  auto* image = static_cast<const ICONIMAGE*>(FindResource(RT_ICON, name));
  if (!image) return nullptr;
  // An icon is loaded once and lives until the layer is reset, as resources
  // live as long as the program.
  std::unique_ptr<HICON__>& icon = State().icons[image];
  if (!icon) {
    icon = std::make_unique<HICON__>();
    icon->image = QImage(reinterpret_cast<const uchar*>(image->pixels), image->width, image->height,
                         image->width * 4, QImage::Format_ARGB32)
                      .copy();
  }
  return icon.get();
}

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  static HCURSOR__ arrow{Qt::ArrowCursor};
  if (name != IDC_ARROW) ReportUnsupported("LoadCursor", "a cursor but IDC_ARROW; none is loaded");
  return name == IDC_ARROW ? &arrow : nullptr;
}
