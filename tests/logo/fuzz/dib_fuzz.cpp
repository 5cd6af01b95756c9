// SPDX-License-Identifier: MIT
// libFuzzer target: any bytes as a bitmap file, read by ReadDibFile and, when
// it takes them, painted as the logo paints them and once more with a source
// rectangle and band taken from the input's last bytes. The loader and the
// painter are built with AddressSanitizer, and every global block is its own
// allocation of exactly its size, so any read past what the file holds is
// caught.
#include <unistd.h>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "logo/dib.h"
#include "platform/internal.h"

namespace {

const std::string& InputPath() {
  static const std::string path = [] {
    std::atexit([] { std::remove(InputPath().c_str()); });
    return (std::filesystem::temp_directory_path() / ("dib_fuzz_" + std::to_string(::getpid()) + ".bmp"))
        .string();
  }();
  return path;
}

std::int16_t Pick(const std::uint8_t* data, std::size_t size, std::size_t fromEnd) {
  if (size < fromEnd + 2) return 0;
  const std::uint8_t* p = data + size - fromEnd - 2;
  return static_cast<std::int16_t>(p[0] | (p[1] << 8));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(InputPath().c_str(), "wb");
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  std::fclose(file);

  BYTE* dib = ReadDibFile(InputPath().c_str());
  std::remove(InputPath().c_str());
  if (!dib) return 0;
  QImage image(96, 64, QImage::Format_RGB32);
  image.fill(0xFFFFFFFF);
  HDC__ dc;
  dc.target = &image;
  dc.paintClip = QRegion(image.rect());
  dc.clip = dc.paintClip;
  const auto* info = reinterpret_cast<const BITMAPINFO*>(dib);

  const int width = DibWidth(dib);
  const int height = DibHeight(dib);
  SetStretchBltMode(&dc, COLORONCOLOR);
  SetDIBitsToDevice(&dc, 0, 0, width, height, 0, 0, 0, static_cast<UINT>(height), DibBits(dib), info,
                    DIB_RGB_COLORS);
  SetDIBitsToDevice(&dc, Pick(data, size, 0) % 100, Pick(data, size, 2) % 100, Pick(data, size, 4),
                    Pick(data, size, 6), Pick(data, size, 8), Pick(data, size, 10),
                    static_cast<UINT>(Pick(data, size, 12)), static_cast<UINT>(Pick(data, size, 14)),
                    DibBits(dib), info, DIB_RGB_COLORS);
  FreeDib(dib);
  return 0;
}
