// SPDX-License-Identifier: MIT
// Loading BMP files into DIBs, and the questions painting asks of a DIB.
#include "logo/dib.h"

#include <cstddef>

namespace {

constexpr UINT kChunk = 0x8000;  // the most one read asks for
constexpr int kFileHeaderSize = sizeof(BITMAPFILEHEADER);
constexpr DWORD kCoreSize = sizeof(BITMAPCOREHEADER);
// The long form's shortest accepted size, up to its bit count, and the size
// that holds its colours-used field.
constexpr DWORD kShortestInfo = offsetof(BITMAPINFOHEADER, biBitCount) + sizeof(WORD);
constexpr DWORD kInfoWithColoursUsed = offsetof(BITMAPINFOHEADER, biClrUsed) + sizeof(DWORD);

// Where the fields of either header form lie.
std::size_t BitCountAt(DWORD headerSize) {
  return headerSize == kCoreSize ? offsetof(BITMAPCOREHEADER, bcBitCount)
                                 : offsetof(BITMAPINFOHEADER, biBitCount);
}

WORD ReadWord(const BYTE* p) {
  return static_cast<WORD>(p[0] | (p[1] << 8));
}
DWORD ReadDword(const BYTE* p) {
  return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
         (static_cast<DWORD>(p[3]) << 24);
}

// Header sizes the loader takes: 12 (the short form) or 16 and more.
int AcceptedHeaderSize(DWORD size) {
  return size == kCoreSize || size >= kShortestInfo ? 1 : 0;
}

// The colour-table entry count: the colours-used field when the header holds
// one and it is not 0, else none for 24 bits and 2^bits for the rest. Kept
// wide so that the fit check below sees counts the 32-bit table size of
// DibBits would wrap.
std::uint64_t TableEntries(const BYTE* dib) {
  const DWORD headerSize = ReadDword(dib);
  const WORD bits = ReadWord(dib + BitCountAt(headerSize));
  if (headerSize != kCoreSize && headerSize >= kInfoWithColoursUsed) {
    const DWORD used = ReadDword(dib + offsetof(BITMAPINFOHEADER, biClrUsed));
    if (used != 0) return used;
  }
  if (bits == 24) return 0;
  return bits < 64 ? std::uint64_t{1} << bits : ~std::uint64_t{0};
}

// Whether everything the header describes lies inside the block of size
// bytes. The rule:
//   - the block holds the 4-byte header size, and the header itself
//     (12 bytes, or the 16 or more it names);
//   - header + colour table (entry count as DibBits takes it, 3 or 4 bytes
//     each) fit;
//   - header + table + pixel bits fit, the pixel bits being |height| rows of
//     ceil(width * bits / 32) * 4 bytes, with width and height read as
//     painting reads them: unsigned 16-bit for the short form, signed 32-bit
//     for the long form (a negative width describes no bits).
// Everything is counted in 64 bits, so no field can wrap the sum back into
// range. A bitmap that passes can be painted without reading past its block;
// one that fails is refused like any unreadable file.
int DibFits(const BYTE* dib, DWORD size) {
  if (size < 4) return 0;
  const DWORD headerSize = ReadDword(dib);
  if (!AcceptedHeaderSize(headerSize) || headerSize > size) return 0;
  const bool shortForm = headerSize == kCoreSize;
  const std::uint64_t entries = TableEntries(dib);
  const std::uint64_t room = size - headerSize;
  const std::uint64_t entrySize = shortForm ? 3 : 4;
  if (entries > room / entrySize) return 0;
  const std::uint64_t left = room - entries * entrySize;

  std::int64_t width, height;
  WORD bits;
  if (shortForm) {
    width = ReadWord(dib + offsetof(BITMAPCOREHEADER, bcWidth));
    height = ReadWord(dib + offsetof(BITMAPCOREHEADER, bcHeight));
  } else {
    width = static_cast<std::int32_t>(ReadDword(dib + offsetof(BITMAPINFOHEADER, biWidth)));
    height = static_cast<std::int32_t>(ReadDword(dib + offsetof(BITMAPINFOHEADER, biHeight)));
  }
  bits = ReadWord(dib + BitCountAt(headerSize));
  if (width < 0) width = 0;
  if (height < 0) height = -height;
  // width < 2^31 and bits < 2^16, so this cannot overflow.
  const std::uint64_t stride = (static_cast<std::uint64_t>(width) * bits + 31) / 32 * 4;
  if (stride != 0 && static_cast<std::uint64_t>(height) > left / stride) return 0;
  return 1;
}

}  // namespace

BYTE* ReadDibFile(const char* path) {
  const HFILE file = _lopen(path, OF_READ | OF_SHARE_DENY_WRITE);
  if (file == HFILE_ERROR) return nullptr;

  BYTE fileHeader[kFileHeaderSize];
  if (_lread(file, fileHeader, kFileHeaderSize) != kFileHeaderSize) {
    _lclose(file);
    return nullptr;
  }
  if (fileHeader[0] != 'B' || fileHeader[1] != 'M') {
    _lclose(file);
    return nullptr;
  }

  const DWORD fileSize = ReadDword(fileHeader + offsetof(BITMAPFILEHEADER, bfSize));
  if (fileSize <= static_cast<DWORD>(kFileHeaderSize)) {
    _lclose(file);
    return nullptr;
  }
  const DWORD size = fileSize - kFileHeaderSize;
  const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  BYTE* dib = memory ? static_cast<BYTE*>(GlobalLock(memory)) : nullptr;
  if (!dib) {
    if (memory) GlobalFree(memory);
    _lclose(file);
    return nullptr;
  }

  DWORD done = 0;
  while (done < size) {
    const UINT chunk = size - done < kChunk ? static_cast<UINT>(size - done) : kChunk;
    if (_lread(file, dib + done, chunk) != chunk) {
      _lclose(file);
      GlobalUnlock(memory);
      GlobalFree(memory);
      return nullptr;
    }
    done += chunk;
  }
  _lclose(file);

  // The header-size test, and with it the refusal of any bitmap whose
  // header, colour table or pixel bits would run past the block.
  if (!DibFits(dib, size)) {
    GlobalUnlock(memory);
    GlobalFree(memory);
    return nullptr;
  }
  return dib;
}

DWORD DibHeaderSize(const BYTE* dib) {
  return ReadDword(dib);
}

// The low word of the width in either form.
std::int16_t DibWidth(const BYTE* dib) {
  static_assert(offsetof(BITMAPCOREHEADER, bcWidth) == offsetof(BITMAPINFOHEADER, biWidth));
  return static_cast<std::int16_t>(ReadWord(dib + offsetof(BITMAPINFOHEADER, biWidth)));
}

std::int16_t DibHeight(const BYTE* dib) {
  return static_cast<std::int16_t>(
      ReadWord(dib + (DibHeaderSize(dib) == kCoreSize ? offsetof(BITMAPCOREHEADER, bcHeight)
                                                      : offsetof(BITMAPINFOHEADER, biHeight))));
}

// Header size plus the colour table, in 32-bit arithmetic; the bits are
// taken to follow the table directly, whatever the file header said.
BYTE* DibBits(BYTE* dib) {
  const DWORD headerSize = DibHeaderSize(dib);
  DWORD entries = 0;
  DWORD entrySize;
  const WORD bits = ReadWord(dib + BitCountAt(headerSize));
  if (headerSize == kCoreSize) {
    entrySize = 3;
  } else {
    entrySize = 4;
    if (headerSize >= kInfoWithColoursUsed) entries = ReadDword(dib + offsetof(BITMAPINFOHEADER, biClrUsed));
  }
  if (entries == 0 && bits != 24) entries = bits < 32 ? DWORD{1} << bits : 0;
  return dib + headerSize + entries * entrySize;
}

void FreeDib(BYTE* dib) {
  const HGLOBAL memory = GlobalHandle(dib);
  GlobalUnlock(memory);
  GlobalFree(memory);
}
