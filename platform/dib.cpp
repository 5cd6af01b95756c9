// SPDX-License-Identifier: MIT
// Device-independent bitmaps drawn onto a device context at their natural
// size: the header and colour table are read byte by byte as the header
// describes them, the rows that fall inside the destination are decoded into
// an image, and the image is drawn clipped to the context's clip region.
//
// The bitmap's memory block is unknown here, so nothing is read that the
// header does not describe: the header up to its own size, colour entries
// only below both the described count and 2^bits, and of the pixel bits only
// the scan lines the caller passed (startScan .. startScan + scanLines) and
// only those lying within the header's width and height. Whether the block
// really holds all of that is for whoever built the bitmap to ensure (the
// game's loader refuses a file whose header promises more than it holds).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "platform/internal.h"

namespace {

WORD Word(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD Dword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// The size a header needs to hold a field at offset of size bytes.
constexpr DWORD EndOf(std::size_t offset, std::size_t size) {
  return static_cast<DWORD>(offset + size);
}

// What painting needs from either header form.
struct DibLayout {
  std::int64_t width = 0;
  std::int64_t height = 0;  // negative: rows stored top to bottom
  int bits = 0;
  const BYTE* table = nullptr;
  int entrySize = 0;         // 3 after the 12-byte header, 4 after the longer one
  std::int64_t entries = 0;  // colour entries the header describes
};

// false for anything but an uncompressed 1, 4, 8 or 24-bit bitmap.
bool ReadLayout(const BYTE* dib, DibLayout* layout) {
  const DWORD headerSize = Dword(dib);
  DWORD compression = 0;
  DWORD coloursUsed = 0;
  if (headerSize == sizeof(BITMAPCOREHEADER)) {
    layout->width = Word(dib + offsetof(BITMAPCOREHEADER, bcWidth));
    layout->height = Word(dib + offsetof(BITMAPCOREHEADER, bcHeight));
    layout->bits = Word(dib + offsetof(BITMAPCOREHEADER, bcBitCount));
    layout->entrySize = 3;
  } else if (headerSize >= EndOf(offsetof(BITMAPINFOHEADER, biBitCount), sizeof(WORD))) {
    layout->width = static_cast<std::int32_t>(Dword(dib + offsetof(BITMAPINFOHEADER, biWidth)));
    layout->height = static_cast<std::int32_t>(Dword(dib + offsetof(BITMAPINFOHEADER, biHeight)));
    layout->bits = Word(dib + offsetof(BITMAPINFOHEADER, biBitCount));
    constexpr std::size_t kCompression = offsetof(BITMAPINFOHEADER, biCompression);
    constexpr std::size_t kColoursUsed = offsetof(BITMAPINFOHEADER, biClrUsed);
    if (headerSize >= EndOf(kCompression, sizeof(DWORD))) compression = Dword(dib + kCompression);
    if (headerSize >= EndOf(kColoursUsed, sizeof(DWORD))) coloursUsed = Dword(dib + kColoursUsed);
    layout->entrySize = 4;
  } else {
    return false;
  }
  if (compression != 0) return false;
  if (layout->bits != 1 && layout->bits != 4 && layout->bits != 8 && layout->bits != 24) return false;
  layout->table = dib + headerSize;
  if (coloursUsed != 0)
    layout->entries = coloursUsed;
  else
    layout->entries = layout->bits == 24 ? 0 : (std::int64_t{1} << layout->bits);
  return true;
}

// The half-open range [lo, hi) shared by two ranges.
struct Span {
  std::int64_t lo;
  std::int64_t hi;
  bool Empty() const { return lo >= hi; }
};
Span Meet(Span a, Span b) {
  return Span{std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

}  // namespace

int SetStretchBltMode(HDC hdc, int mode) {
  if (!hdc || mode < 1 || mode > 4) return 0;
  const int previous = hdc->stretchMode == 0 ? 1 : hdc->stretchMode;  // BLACKONWHITE until set
  hdc->stretchMode = mode;
  return previous;
}

// (srcX, srcY) is the lower-left corner of the source rectangle, counted from
// the bitmap's bottom row, as for any bottom-up bitmap; bits holds scanLines
// rows starting with row startScan. For a top-down bitmap rows count from its
// top instead and the band starts at its first row. Returns the number of
// scan lines the source rectangle takes from the band, 0 when it draws
// nothing or refuses the bitmap.
int SetDIBitsToDevice(HDC hdc, int destX, int destY, int width, int height, int srcX, int srcY,
                      UINT startScan, UINT scanLines, const void* bits, const BITMAPINFO* info, UINT usage) {
  if (!hdc || !hdc->target || !bits || !info) return 0;
  if (usage != DIB_RGB_COLORS) {
    platform::ReportUnsupported("SetDIBitsToDevice", "a usage but DIB_RGB_COLORS; nothing is drawn");
    return 0;
  }
  if (width <= 0 || height <= 0) return 0;
  const BYTE* dib = reinterpret_cast<const BYTE*>(info);
  DibLayout layout;
  if (!ReadLayout(dib, &layout)) {
    platform::ReportUnsupported("SetDIBitsToDevice",
                                "a bitmap but an uncompressed one of 1, 4, 8 or 24 bits; nothing is drawn");
    return 0;
  }
  if (layout.width <= 0 || layout.height == 0) return 0;
  const bool topDown = layout.height < 0;
  const std::int64_t rows = topDown ? -layout.height : layout.height;
  const std::int64_t stride = (layout.width * layout.bits + 31) / 32 * 4;

  // Rows of the bitmap that are both in the band and in the bitmap, then the
  // destination rows and columns that show them.
  const Span band = Meet(Span{startScan, std::int64_t{startScan} + scanLines}, Span{0, rows});
  if (band.Empty()) return 0;
  // Destination row y shows bitmap row RowAt(y).
  const std::int64_t base = topDown ? std::int64_t{srcY} - destY : std::int64_t{srcY} + height - 1 + destY;
  auto rowAt = [&](std::int64_t y) { return topDown ? base + y : base - y; };
  Span ys = topDown ? Span{band.lo - base, band.hi - base} : Span{base - band.hi + 1, base - band.lo + 1};
  ys = Meet(ys, Span{destY, std::int64_t{destY} + height});
  Span xs = Meet(Span{std::int64_t{destX} - srcX, std::int64_t{destX} - srcX + layout.width},
                 Span{destX, std::int64_t{destX} + width});
  if (ys.Empty() || xs.Empty()) return 0;
  const int linesUsed = static_cast<int>(ys.hi - ys.lo);

  // Only what can change on the target is decoded.
  const QRect visible = hdc->clip.boundingRect() & hdc->target->rect();
  const Span shownX = Meet(xs, Span{visible.left(), std::int64_t{visible.left()} + visible.width()});
  const Span shownY = Meet(ys, Span{visible.top(), std::int64_t{visible.top()} + visible.height()});
  if (shownX.Empty() || shownY.Empty()) return linesUsed;

  QRgb palette[256] = {};  // entries the header does not describe stay black
  if (layout.bits != 24) {
    const std::int64_t count = std::min<std::int64_t>(layout.entries, std::int64_t{1} << layout.bits);
    for (std::int64_t i = 0; i < count; ++i) {
      const BYTE* entry = layout.table + i * layout.entrySize;
      palette[i] = qRgb(entry[2], entry[1], entry[0]);
    }
  }

  const auto* pixels = static_cast<const BYTE*>(bits);
  QImage image(static_cast<int>(shownX.hi - shownX.lo), static_cast<int>(shownY.hi - shownY.lo),
               QImage::Format_RGB32);
  for (std::int64_t y = shownY.lo; y < shownY.hi; ++y) {
    const BYTE* line = pixels + (rowAt(y) - startScan) * stride;
    auto* out = reinterpret_cast<QRgb*>(image.scanLine(static_cast<int>(y - shownY.lo)));
    for (std::int64_t x = shownX.lo; x < shownX.hi; ++x) {
      const std::int64_t column = x - destX + srcX;
      QRgb colour;
      switch (layout.bits) {
        case 1:
          colour = palette[(line[column >> 3] >> (7 - (column & 7))) & 1];
          break;
        case 4:
          colour = palette[(line[column >> 1] >> ((column & 1) ? 0 : 4)) & 0xF];
          break;
        case 8:
          colour = palette[line[column]];
          break;
        default: {
          const BYTE* p = line + column * 3;
          colour = qRgb(p[2], p[1], p[0]);
          break;
        }
      }
      *out++ = colour;
    }
  }
  QPainter painter(hdc->target);
  painter.setClipRegion(hdc->clip);
  painter.drawImage(QPoint(static_cast<int>(shownX.lo), static_cast<int>(shownY.lo)), image);
  return linesUsed;
}
