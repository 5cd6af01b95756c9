// SPDX-License-Identifier: MIT
// ICONB, drawn at compile time from the icon's art.
#include <array>

#include "resources/iconart.h"
#include "resources/resources.h"

namespace {

constexpr int kSize = iconart::kProgramSize;

constexpr std::array<std::uint32_t, kSize * kSize> Draw() {
  std::array<std::uint32_t, kSize * kSize> pixels{};
  iconart::Draw(kSize, 1, pixels.data());
  return pixels;
}

constexpr std::array<std::uint32_t, kSize* kSize> kPixels = Draw();

}  // namespace

const ICONIMAGE iconImage = {kSize, kSize, kPixels.data()};
