// SPDX-License-Identifier: MIT
// Off-screen surfaces for tools: a white image behind a device context.
#include "platform/imagefile.h"

#include "platform/state.h"

using namespace platform;

namespace {

// Each surface is filed under its own context's handle, so a context from BeginPaint is not found
// here and the calls below refuse it.
std::map<HDC, std::unique_ptr<ImageSurface>>& Surfaces() {
  return State().imageSurfaces;
}

}  // namespace

HDC CreateImageDC(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto surface = std::make_unique<ImageSurface>();
  surface->image = QImage(width, height, QImage::Format_RGB32);
  surface->image.fill(Qt::white);
  // The context points at this image, which must therefore stay put: the surface is on the heap,
  // and moving its unique_ptr into the map leaves its address unchanged.
  HDC hdc = NewImageDC(&surface->image);
  surface->dc.reset(hdc);
  Surfaces()[hdc] = std::move(surface);
  return hdc;
}

BOOL SaveImageDC(HDC hdc, const char* path) {
  auto found = Surfaces().find(hdc);
  if (found == Surfaces().end()) return FALSE;
  return found->second->image.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

void DeleteImageDC(HDC hdc) {
  auto found = Surfaces().find(hdc);
  if (found == Surfaces().end()) return;
  // Frees the image and its context together, so hdc dangles from here on.
  Surfaces().erase(found);
}

BOOL SaveIconImage(const ICONIMAGE& icon, const char* path) {
  if (icon.width <= 0 || icon.height <= 0 || !icon.pixels) return FALSE;
  // QImage borrows the icon's pixels without a copy, which is enough because the file is written
  // before the call returns.
  const QImage image(reinterpret_cast<const uchar*>(icon.pixels), icon.width, icon.height,
                     icon.width * static_cast<int>(sizeof *icon.pixels), QImage::Format_ARGB32);
  return image.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

BOOL SaveWindowImage(HWND hwnd, const char* path) {
  HWND__* window = Lookup(hwnd);
  if (!window || !window->frame) return FALSE;
  return window->frame->grab().save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

BOOL GetImageBits(HDC hdc, COLORREF* bits, int count) {
  auto found = Surfaces().find(hdc);
  if (found == Surfaces().end()) return FALSE;
  const QImage& image = found->second->image;
  // The count must match exactly: a 3 by 2 surface takes 6, while 5 or 7 fails with bits
  // untouched.
  if (count != image.width() * image.height()) return FALSE;
  for (int y = 0; y < image.height(); ++y) {
    const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // QRgb keeps blue in the low byte, COLORREF red: 0xFF102030 becomes 0x00302010.
      const QRgb pixel = row[x];
      *bits++ = RGB(static_cast<BYTE>(qRed(pixel)), static_cast<BYTE>(qGreen(pixel)),
                    static_cast<BYTE>(qBlue(pixel)));
    }
  }
  return TRUE;
}
