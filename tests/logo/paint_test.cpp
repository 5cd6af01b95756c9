// SPDX-License-Identifier: MIT
// SetDIBitsToDevice on bitmaps loaded from files made here, painted the way
// the logo paints them: every header form and bit count it supports, pixel
// by pixel; clipping; the rows and colours it takes; what it refuses; and
// that it reads nothing the header does not describe whatever it is asked.
#include <gtest/gtest.h>

#include <cstring>

#include "bmp_fixture.h"
#include "logo/dib.h"

namespace {

using bmptest::BmpFields;
using bmptest::Bytes;

const BITMAPINFO* Info(const BYTE* dib) {
  return reinterpret_cast<const BITMAPINFO*>(dib);
}

// As the logo paints: whole, at natural size, with its top-left at (x, y).
int PaintWhole(HDC hdc, BYTE* dib, int x, int y) {
  SetStretchBltMode(hdc, COLORONCOLOR);
  return SetDIBitsToDevice(hdc, x, y, DibWidth(dib), DibHeight(dib), 0, 0, 0,
                           static_cast<UINT>(DibHeight(dib)), DibBits(dib), Info(dib), DIB_RGB_COLORS);
}

// Counts the pixels of the surface that differ from what a fixture painted
// at (left, top) should leave: its colours inside, white outside.
int Mismatches(const bmptest::Surface& surface, const BmpFields& fields, int left, int top, int rows = -1) {
  int wrong = 0;
  const int shownRows = rows >= 0 ? rows : static_cast<int>(fields.Rows());
  for (int y = 0; y < surface.image.height(); ++y) {
    for (int x = 0; x < surface.image.width(); ++x) {
      const bool inside = x >= left && x < left + fields.width && y >= top && y < top + shownRows;
      const QRgb expected = inside ? bmptest::ExpectedColour(fields, x - left, y - top) : qRgb(255, 255, 255);
      if (surface.At(x, y) != (expected | 0xFF000000u)) ++wrong;
    }
  }
  return wrong;
}

struct PaintCase {
  const char* name;
  std::uint32_t header;
  std::uint16_t bits;
  std::uint32_t used;
  int width;
  int height;
};
void PrintTo(const PaintCase& c, std::ostream* os) {
  *os << c.name;
}

class PaintsExactly : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PaintsExactly, EveryPixelAtItsPlace) {
  const PaintCase& c = GetParam();
  BmpFields fields;
  fields.headerSize = c.header;
  fields.bits = c.bits;
  fields.coloursUsed = c.used;
  fields.width = c.width;
  fields.height = c.height;
  bmptest::Folder folder;
  BYTE* dib = ReadDibFile(folder.Write("paint.bmp", bmptest::MakeBmp(fields)).c_str());
  ASSERT_NE(dib, nullptr);
  bmptest::Surface surface(40, 30);
  EXPECT_EQ(PaintWhole(surface.hdc(), dib, 3, 2), c.height);
  EXPECT_EQ(Mismatches(surface, fields, 3, 2), 0);
  FreeDib(dib);
}

// Odd widths make every row end inside a byte and pad to 4 bytes.
INSTANTIATE_TEST_SUITE_P(
    Painting, PaintsExactly,
    ::testing::Values(PaintCase{"Info1", 40, 1, 0, 13, 7}, PaintCase{"Info4", 40, 4, 0, 7, 5},
                      PaintCase{"Info8", 40, 8, 0, 5, 4}, PaintCase{"Info24", 40, 24, 0, 3, 6},
                      PaintCase{"Info8Used20", 40, 8, 20, 9, 9}, PaintCase{"Info4Used3", 40, 4, 3, 11, 3},
                      PaintCase{"Core1", 12, 1, 0, 17, 3}, PaintCase{"Core4", 12, 4, 0, 9, 8},
                      PaintCase{"Core8", 12, 8, 0, 6, 5}, PaintCase{"Core24", 12, 24, 0, 5, 5},
                      PaintCase{"Header16", 16, 8, 0, 7, 3}, PaintCase{"Header124", 124, 24, 0, 31, 20},
                      PaintCase{"WiderThanTheSurface", 40, 8, 0, 60, 10}),
    [](const ::testing::TestParamInfo<PaintCase>& info) { return std::string(info.param.name); });

BYTE* Load(const bmptest::Folder& folder, const BmpFields& fields) {
  return ReadDibFile(folder.Write("paint.bmp", bmptest::MakeBmp(fields)).c_str());
}

TEST(Painting, BitsComeFromTheEndOfTheTableWhateverTheOffsetField) {
  BmpFields fields;
  fields.coloursUsed = 20;
  fields.bitsOffsetField = 14 + 40 + 1024;  // as if the table were full
  bmptest::Folder folder;
  BYTE* dib = Load(folder, fields);
  ASSERT_NE(dib, nullptr);
  bmptest::Surface surface(10, 10);
  PaintWhole(surface.hdc(), dib, 0, 0);
  EXPECT_EQ(Mismatches(surface, fields, 0, 0), 0);
  FreeDib(dib);
}

TEST(Painting, OnlyTheClipRegionChanges) {
  BmpFields fields;
  fields.bits = 24;
  fields.width = 12;
  fields.height = 10;
  bmptest::Folder folder;
  BYTE* dib = Load(folder, fields);
  ASSERT_NE(dib, nullptr);
  bmptest::Surface surface(20, 20);
  const QRegion clip = QRegion(2, 2, 4, 4) + QRegion(8, 6, 10, 2);
  surface.dc.clip = clip;
  PaintWhole(surface.hdc(), dib, 1, 1);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const bool painted = clip.contains(QPoint(x, y)) && x >= 1 && x < 13 && y >= 1 && y < 11;
      const QRgb expected = painted ? bmptest::ExpectedColour(fields, x - 1, y - 1) : qRgb(255, 255, 255);
      EXPECT_EQ(surface.At(x, y), expected | 0xFF000000u) << x << "," << y;
    }
  }
  FreeDib(dib);
}

TEST(Painting, TopDownRowsArePaintedTopFirstGivenTheirCount) {
  BmpFields fields;
  fields.width = 6;
  fields.height = -4;
  bmptest::Folder folder;
  BYTE* dib = Load(folder, fields);
  ASSERT_NE(dib, nullptr);
  bmptest::Surface surface(10, 10);
  EXPECT_EQ(SetDIBitsToDevice(surface.hdc(), 2, 3, 6, 4, 0, 0, 0, 4, DibBits(dib), Info(dib), DIB_RGB_COLORS),
            4);
  EXPECT_EQ(Mismatches(surface, fields, 2, 3), 0);
  // The logo's own call passes the height field as it is: nothing to paint.
  bmptest::Surface untouched(10, 10);
  EXPECT_EQ(PaintWhole(untouched.hdc(), dib, 0, 0), 0);
  EXPECT_EQ(untouched.image, bmptest::Surface(10, 10).image);
  FreeDib(dib);
}

// Pixels naming entries past the described table show black, never a
// colour read from beyond it.
TEST(Painting, IndexesPastTheTableAreBlack) {
  BmpFields fields;
  fields.coloursUsed = 2;
  fields.width = 4;
  fields.height = 1;
  fields.bitsBytes = 4;  // indexes 0x5A
  bmptest::Folder folder;
  BYTE* dib = Load(folder, fields);
  ASSERT_NE(dib, nullptr);
  bmptest::Surface surface(4, 1);
  PaintWhole(surface.hdc(), dib, 0, 0);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(surface.At(x, 0), qRgb(0, 0, 0)) << x;
  FreeDib(dib);
}

TEST(Painting, StretchModeIsKeptAndTheOldOneReturned) {
  bmptest::Surface surface(1, 1);
  EXPECT_EQ(SetStretchBltMode(surface.hdc(), COLORONCOLOR), 1);  // BLACKONWHITE at first
  EXPECT_EQ(SetStretchBltMode(surface.hdc(), 4), COLORONCOLOR);
  EXPECT_EQ(SetStretchBltMode(surface.hdc(), 9), 0);
  EXPECT_EQ(surface.dc.stretchMode, 4);
  EXPECT_EQ(SetStretchBltMode(nullptr, COLORONCOLOR), 0);
}

// A DIB laid out by hand in a block of exactly its size, so that the
// sanitizer build faults on any read past it.
struct ExactDib {
  HGLOBAL block;
  BYTE* dib;
  explicit ExactDib(const Bytes& file) {
    block = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(file.size() - 14));
    dib = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(dib, file.data() + 14, file.size() - 14);
  }
  ~ExactDib() {
    GlobalUnlock(block);
    GlobalFree(block);
  }
};

TEST(Painting, RefusesWhatItCannotShow) {
  struct Refused {
    const char* name;
    BmpFields fields;
  };
  auto fields = [](std::uint16_t bits, std::uint32_t compression, std::uint32_t used = 0) {
    BmpFields s;
    s.bits = bits;
    s.compression = compression;
    s.coloursUsed = used;
    return s;
  };
  for (const Refused& r : {Refused{"TwoBits", fields(2, 0)}, Refused{"SixteenBits", fields(16, 0, 1)},
                           Refused{"ThirtyTwoBits", fields(32, 0, 1)}, Refused{"ZeroBits", fields(0, 0)},
                           Refused{"RunLength8", fields(8, 1)}, Refused{"RunLength4", fields(4, 2)},
                           Refused{"BitFields", fields(24, 3)}}) {
    ExactDib dib(bmptest::MakeBmp(r.fields));
    bmptest::Surface surface(8, 8);
    EXPECT_EQ(PaintWhole(surface.hdc(), dib.dib, 0, 0), 0) << r.name;
    EXPECT_EQ(surface.image, bmptest::Surface(8, 8).image) << r.name;
  }
  BmpFields good;
  ExactDib dib(bmptest::MakeBmp(good));
  bmptest::Surface surface(8, 8);
  EXPECT_EQ(SetDIBitsToDevice(surface.hdc(), 0, 0, 5, 3, 0, 0, 0, 3, DibBits(dib.dib), Info(dib.dib), 1), 0)
      << "palette-index colours";
  EXPECT_EQ(SetDIBitsToDevice(surface.hdc(), 0, 0, 0, 3, 0, 0, 0, 3, DibBits(dib.dib), Info(dib.dib), 0), 0);
  EXPECT_EQ(SetDIBitsToDevice(surface.hdc(), 0, 0, 5, -3, 0, 0, 0, 3, DibBits(dib.dib), Info(dib.dib), 0), 0);
  EXPECT_EQ(SetDIBitsToDevice(nullptr, 0, 0, 5, 3, 0, 0, 0, 3, DibBits(dib.dib), Info(dib.dib), 0), 0);
  EXPECT_EQ(surface.image, bmptest::Surface(8, 8).image);
}

// Source rectangles and bands that reach past the bitmap: only the part
// inside is drawn, and nothing outside the header's width, height and the
// band is read (the block ends where the last row does).
TEST(Painting, ReadsOnlyWhatTheHeaderAndTheBandDescribe) {
  BmpFields fields;
  fields.width = 5;
  fields.height = 4;
  ExactDib dib(bmptest::MakeBmp(fields));
  BYTE* bits = DibBits(dib.dib);
  const long stride = fields.Stride();

  struct Call {
    int destX, destY, width, height, srcX, srcY;
    UINT startScan, scanLines;
    long bitsRow;  // the band's first row in the block
  };
  for (const Call& c :
       {Call{0, 0, 100, 100, 0, 0, 0, 100, 0}, Call{-3, -2, 9, 9, -2, -3, 0, 4, 0},
        Call{2, 2, 5, 4, 3, 3, 0, 4, 0}, Call{0, 0, 5, 4, 0, 0, 2, 50, 2}, Call{0, 0, 5, 4, 0, 0, 3, 1, 3},
        Call{0, 0, 5, 4, 0, 0, 4, 10, 4}, Call{0, 0, 5, 4, 6, 0, 0, 4, 0}, Call{0, 0, 5, 4, 0, 5, 0, 4, 0},
        Call{0, -90, 100, 100, 0, 0, 0, 100, 0}, Call{0, 0, 5, 9, 0, -2, 0, 100, 0},
        Call{0, 0, 9, 4, 0, 0, 0, 4, 0}, Call{30000, 30000, 32767, 32767, -32768, -32768, 0, 0xFFFF, 0}}) {
    bmptest::Surface surface(12, 12);
    SetDIBitsToDevice(surface.hdc(), c.destX, c.destY, c.width, c.height, c.srcX, c.srcY, c.startScan,
                      c.scanLines, bits + c.bitsRow * stride, Info(dib.dib), DIB_RGB_COLORS);
    // Every painted pixel is the bitmap's pixel that the rectangle maps there.
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 12; ++x) {
        const int column = x - c.destX + c.srcX;
        const int fromBottom = c.srcY + c.height - 1 - (y - c.destY);
        const bool shown = x >= c.destX && x < c.destX + c.width && y >= c.destY && y < c.destY + c.height &&
                           column >= 0 && column < 5 && fromBottom >= 0 && fromBottom < 4 &&
                           fromBottom >= static_cast<int>(c.startScan) &&
                           fromBottom < static_cast<long>(c.startScan) + c.scanLines;
        const QRgb expected =
            shown ? bmptest::ExpectedColour(fields, column, 3 - fromBottom) : qRgb(255, 255, 255);
        ASSERT_EQ(surface.At(x, y), expected | 0xFF000000u)
            << x << "," << y << " of a call from " << c.srcX << "," << c.srcY << " band " << c.startScan;
      }
    }
  }
}

}  // namespace
