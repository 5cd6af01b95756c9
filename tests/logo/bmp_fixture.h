// SPDX-License-Identifier: MIT
// Small BMP files made in the tests, with every field under the test's
// control, and a surface to paint them on.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/internal.h"

namespace bmptest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}
inline void Put32(Bytes& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}
inline void Poke32(Bytes& out, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The colour of table entry i in every fixture.
inline QRgb EntryColour(int i) {
  return qRgb((i * 37 + 11) & 0xFF, (i * 91 + 7) & 0xFF, (255 - i * 13) & 0xFF);
}
// The colour a 24-bit fixture has at (x, y), rows counted from the top.
inline QRgb TrueColour(int x, int y) {
  return qRgb((x * 40 + 3) & 0xFF, (y * 50 + 5) & 0xFF, (x * y * 7 + 9) & 0xFF);
}
// The table index an indexed fixture has at (x, y), rows counted from the top.
inline int IndexAt(int x, int y, int bits, int entries) {
  const int limit = std::min(1 << bits, std::max(entries, 1));
  return (x * 3 + y * 5 + 1) % limit;
}

struct BmpFields {
  std::uint32_t headerSize = 40;
  std::int32_t width = 5;
  std::int32_t height = 3;  // negative: rows top to bottom
  std::uint16_t bits = 8;
  std::uint32_t compression = 0;
  std::uint32_t coloursUsed = 0;
  int tableEntries = -1;      // -1: as many as the header implies
  long bitsBytes = -1;        // -1: the rows the header describes; else this many bytes of 0x5A
  long bitsOffsetField = -1;  // -1: right after the table
  long fileSizeField = -1;    // -1: the real size
  std::size_t trailing = 0;   // bytes after the bits

  // The entries the header implies, by the loader's rule.
  long ImpliedEntries() const {
    if (headerSize != 12 && headerSize >= 36 && coloursUsed != 0) return coloursUsed;
    if (bits == 24) return 0;
    return bits < 31 ? 1L << bits : -1;
  }
  int EntrySize() const { return headerSize == 12 ? 3 : 4; }
  int Entries() const { return tableEntries >= 0 ? tableEntries : static_cast<int>(ImpliedEntries()); }
  long Stride() const { return (static_cast<long>(width) * bits + 31) / 32 * 4; }
  long Rows() const { return height < 0 ? -static_cast<long>(height) : height; }
};

// The pixel rows of a fixture, as a file stores them.
inline Bytes PixelRows(const BmpFields& fields) {
  Bytes out;
  if (fields.width <= 0 || fields.Stride() <= 0) return out;
  const long rows = fields.Rows();
  for (long stored = 0; stored < rows; ++stored) {
    const int y = static_cast<int>(fields.height < 0 ? stored : rows - 1 - stored);  // row from the top
    Bytes row(static_cast<std::size_t>(fields.Stride()), 0);
    for (int x = 0; x < fields.width; ++x) {
      if (fields.bits == 24) {
        const QRgb c = TrueColour(x, y);
        row[x * 3] = static_cast<std::uint8_t>(qBlue(c));
        row[x * 3 + 1] = static_cast<std::uint8_t>(qGreen(c));
        row[x * 3 + 2] = static_cast<std::uint8_t>(qRed(c));
      } else if (fields.bits == 1 || fields.bits == 4 || fields.bits == 8) {
        const int index = IndexAt(x, y, fields.bits, fields.Entries());
        const int bit = x * fields.bits;
        row[bit / 8] |= static_cast<std::uint8_t>(index << (8 - fields.bits - bit % 8));
      } else {
        for (auto& b : row) b = static_cast<std::uint8_t>(x * 17 + y);
      }
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

inline Bytes MakeBmp(const BmpFields& fields) {
  Bytes info;
  if (fields.headerSize == 12) {
    Put32(info, 12);
    Put16(info, static_cast<std::uint32_t>(fields.width));
    Put16(info, static_cast<std::uint32_t>(fields.height));
    Put16(info, 1);
    Put16(info, fields.bits);
  } else {
    Put32(info, fields.headerSize);
    Put32(info, static_cast<std::uint32_t>(fields.width));
    Put32(info, static_cast<std::uint32_t>(fields.height));
    Put16(info, 1);
    Put16(info, fields.bits);
    Put32(info, fields.compression);
    Put32(info, 0);     // image size
    Put32(info, 2835);  // resolution
    Put32(info, 2835);
    Put32(info, fields.coloursUsed);
    Put32(info, 0);
    info.resize(fields.headerSize, 0);  // cut short, or padded like the later header versions
  }
  for (int i = 0; i < fields.Entries(); ++i) {
    const QRgb c = EntryColour(i);
    info.push_back(static_cast<std::uint8_t>(qBlue(c)));
    info.push_back(static_cast<std::uint8_t>(qGreen(c)));
    info.push_back(static_cast<std::uint8_t>(qRed(c)));
    if (fields.EntrySize() == 4) info.push_back(0);
  }
  const Bytes bits =
      fields.bitsBytes >= 0 ? Bytes(static_cast<std::size_t>(fields.bitsBytes), 0x5A) : PixelRows(fields);

  Bytes file = {'B', 'M'};
  const std::size_t size = 14 + info.size() + bits.size() + fields.trailing;
  Put32(file, fields.fileSizeField >= 0 ? static_cast<std::uint32_t>(fields.fileSizeField)
                                        : static_cast<std::uint32_t>(size));
  Put32(file, 0);
  Put32(file, fields.bitsOffsetField >= 0 ? static_cast<std::uint32_t>(fields.bitsOffsetField)
                                          : static_cast<std::uint32_t>(14 + info.size()));
  file.insert(file.end(), info.begin(), info.end());
  file.insert(file.end(), bits.begin(), bits.end());
  for (std::size_t i = 0; i < fields.trailing; ++i) file.push_back(static_cast<std::uint8_t>(i * 7));
  return file;
}

// The colour a fixture shows at (x, y), rows from the top.
inline QRgb ExpectedColour(const BmpFields& fields, int x, int y) {
  if (fields.bits == 24) return TrueColour(x, y);
  return EntryColour(IndexAt(x, y, fields.bits, fields.Entries()));
}

// A folder of its own for the files of one test.
class Folder {
 public:
  std::string Write(const std::string& name, const Bytes& bytes) const {
    const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
  }
  std::string Path(const std::string& name) const {
    return dir_.filePath(QString::fromStdString(name)).toStdString();
  }
  QString Root() const { return dir_.path(); }

 private:
  QTemporaryDir dir_;
};

// A white surface behind a device context, clipped to the whole surface.
struct Surface {
  QImage image;
  HDC__ dc;
  Surface(int width, int height) : image(width, height, QImage::Format_RGB32) {
    image.fill(Qt::white);
    dc.target = &image;
    dc.paintClip = QRegion(image.rect());
    dc.clip = dc.paintClip;
  }
  HDC hdc() { return &dc; }
  QRgb At(int x, int y) const { return image.pixel(x, y) | 0xFF000000u; }
};

// The lowest free file descriptor: a failure that leaves a file open moves it.
inline int NextDescriptor() {
  const int fd = ::open("/dev/null", O_RDONLY);
  ::close(fd);
  return fd;
}

}  // namespace bmptest
