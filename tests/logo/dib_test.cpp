// SPDX-License-Identifier: MIT
// The bitmap loader on files made here: where the bits begin for each header
// form and colour-table rule, big files read whole, and every refusal
// leaving no file open and no block behind.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "bmp_fixture.h"
#include "logo/dib.h"

namespace {

using bmptest::BmpFields;
using bmptest::Bytes;

// Loads bytes from a file of their own; checks that the block is the file
// after its 14-byte header, exactly.
BYTE* LoadChecked(const bmptest::Folder& folder, const Bytes& bytes) {
  BYTE* dib = ReadDibFile(folder.Write("fixture.bmp", bytes).c_str());
  if (!dib) return nullptr;
  HGLOBAL block = GlobalHandle(dib);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), bytes.size() - 14);
  EXPECT_EQ(std::memcmp(dib, bytes.data() + 14, bytes.size() - 14), 0) << "the block is not the file";
  return dib;
}

struct BitsCase {
  const char* name;
  BmpFields fields;
  long bitsAt;  // from the block's start
  int width;
  int height;
};
void PrintTo(const BitsCase& c, std::ostream* os) {
  *os << c.name;
}

class BitsFollowTheTable : public ::testing::TestWithParam<BitsCase> {};

TEST_P(BitsFollowTheTable, WhereTheBitsBegin) {
  const BitsCase& c = GetParam();
  bmptest::Folder folder;
  BYTE* dib = LoadChecked(folder, bmptest::MakeBmp(c.fields));
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(DibHeaderSize(dib), c.fields.headerSize);
  EXPECT_EQ(DibWidth(dib), c.width);
  EXPECT_EQ(DibHeight(dib), c.height);
  EXPECT_EQ(DibBits(dib) - dib, c.bitsAt);
  FreeDib(dib);
  EXPECT_EQ(GlobalHandle(dib), nullptr) << "the block was not freed";
}

BmpFields Fields(std::uint32_t header, std::uint16_t bits, std::uint32_t used = 0) {
  BmpFields fields;
  fields.headerSize = header;
  fields.bits = bits;
  fields.coloursUsed = used;
  return fields;
}

BmpFields WithOffset(BmpFields fields, long offset) {
  fields.bitsOffsetField = offset;
  return fields;
}

BmpFields Sized(BmpFields fields, int width, int height) {
  fields.width = width;
  fields.height = height;
  return fields;
}

// Headers of 16 to 35 bytes hold no colours-used field: bytes 32 on are
// already the colour table (or, for 33 to 35, the start of a field that is
// cut off and must not be read); the fixture writes 7 there.
INSTANTIATE_TEST_SUITE_P(
    Loader, BitsFollowTheTable,
    ::testing::Values(BitsCase{"Colours256UsedZero", Fields(40, 8), 40 + 1024, 5, 3},
                      BitsCase{"Colours20", Fields(40, 8, 20), 40 + 80, 5, 3},
                      BitsCase{"TrueColourHasNoTable", Fields(40, 24), 40, 5, 3},
                      BitsCase{"TrueColourWithColoursUsed", Fields(40, 24, 3), 40 + 12, 5, 3},
                      BitsCase{"CoreHeaderFourBits", Sized(Fields(12, 4), 7, 6), 12 + 16 * 3, 7, 6},
                      BitsCase{"CoreHeaderOneBit", Sized(Fields(12, 1), 9, 2), 12 + 2 * 3, 9, 2},
                      BitsCase{"CoreHeaderEightBits", Fields(12, 8), 12 + 256 * 3, 5, 3},
                      BitsCase{"Header16", Fields(16, 8, 7), 16 + 1024, 5, 3},
                      BitsCase{"Header24", Fields(24, 4, 7), 24 + 64, 5, 3},
                      BitsCase{"Header35", Fields(35, 8, 7), 35 + 1024, 5, 3},
                      BitsCase{"Header36ReadsColoursUsed", Fields(36, 8, 7), 36 + 28, 5, 3},
                      BitsCase{"Header108", Fields(108, 8), 108 + 1024, 5, 3},
                      BitsCase{"Header124", Fields(124, 1, 2), 124 + 8, 5, 3},
                      BitsCase{"TopDownHeight", Sized(Fields(40, 8, 20), 5, -3), 40 + 80, 5, -3},
                      BitsCase{"OffsetFieldTooFar", WithOffset(Fields(40, 8, 20), 14 + 40 + 1024), 40 + 80, 5,
                               3},
                      BitsCase{"OffsetFieldZero", WithOffset(Fields(40, 8, 20), 0), 40 + 80, 5, 3},
                      BitsCase{"OffsetFieldInsideTable", WithOffset(Fields(12, 4), 20), 12 + 48, 5, 3}),
    [](const ::testing::TestParamInfo<BitsCase>& info) { return std::string(info.param.name); });

TEST(Loader, WidthAndHeightAreTheLow16Bits) {
  // The low halves are what the queries give; the fit check counts the rows
  // the whole field describes, so the file holds them all.
  bmptest::Folder folder;
  BmpFields fields = Fields(40, 1, 2);
  fields.width = 0x10000 + 3;
  fields.height = 2;
  BYTE* dib = LoadChecked(folder, bmptest::MakeBmp(fields));
  ASSERT_NE(dib, nullptr);
  EXPECT_EQ(DibWidth(dib), 3);
  EXPECT_EQ(DibHeight(dib), 2);
  FreeDib(dib);
}

// Files of 64 KB and more come in chunks of 32768 bytes; the block must be
// the file whatever the number of chunks and the size of the last one.
TEST(Loader, BigFilesAreReadWholeAndInOrder) {
  bmptest::Folder folder;
  struct Size {
    BmpFields fields;
    std::size_t fileSize;
  };
  BmpFields big = Sized(Fields(40, 24), 200, 120);  // 72054 bytes: two whole chunks and 6504 bytes
  BmpFields small = Sized(Fields(40, 8), 16, 16);
  const std::size_t smallSize = bmptest::MakeBmp(small).size();
  auto padded = [&](std::size_t fileSize) {
    BmpFields fields = small;
    fields.trailing = fileSize - smallSize;
    return fields;
  };
  for (const Size& s : {Size{big, 72054}, Size{padded(32768 + 14), 32768 + 14},
                        Size{padded(32768 + 15), 32768 + 15}, Size{padded(2 * 32768 + 14), 2 * 32768 + 14},
                        Size{padded(32768 + 13), 32768 + 13}, Size{padded(200000), 200000}}) {
    const Bytes bytes = bmptest::MakeBmp(s.fields);
    ASSERT_EQ(bytes.size(), s.fileSize);
    BYTE* dib = LoadChecked(folder, bytes);
    ASSERT_NE(dib, nullptr) << s.fileSize;
    FreeDib(dib);
  }
}

struct RefusedCase {
  std::string name;
  Bytes bytes;
};

Bytes Truncated(Bytes bytes, std::size_t size) {
  bytes.resize(size);
  return bytes;
}

Bytes WithSizeField(Bytes bytes, std::uint32_t size) {
  bmptest::Poke32(bytes, 2, size);
  return bytes;
}

Bytes WithHeaderSize(std::uint32_t headerSize) {
  Bytes bytes = bmptest::MakeBmp(Fields(40, 8));
  bmptest::Poke32(bytes, 14, headerSize);
  return bytes;
}

Bytes Text(const char* text) {
  return Bytes(text, text + std::strlen(text));
}

std::vector<RefusedCase> RefusedFiles() {
  const Bytes good = bmptest::MakeBmp(Fields(40, 8));
  const Bytes big = bmptest::MakeBmp(Sized(Fields(40, 24), 200, 120));
  std::vector<RefusedCase> cases = {
      {"Empty", {}},
      {"ThirteenBytes", Truncated(good, 13)},
      {"FileHeaderOnly", Truncated(good, 14)},
      {"Text", Text("This is a plain text file, not a picture at all.\n")},
      {"LowerCaseSignature",
       [&] {
         Bytes b = good;
         b[0] = 'b';
         b[1] = 'm';
         return b;
       }()},
      {"SignatureBA",
       [&] {
         Bytes b = good;
         b[1] = 'A';
         return b;
       }()},
      {"SizeField14", WithSizeField(good, 14)},
      {"SizeField13", WithSizeField(good, 13)},
      {"SizeField0", WithSizeField(good, 0)},
      {"SizeFieldHuge", WithSizeField(good, 0x7FFFFFFF)},
      {"OneByteShort", Truncated(good, good.size() - 1)},
      {"CutInTheSecondChunk", Truncated(big, 40000)},
      {"CutAtAChunkEnd", Truncated(big, 14 + 32768)},
      {"SizeFieldOneMore", WithSizeField(good, static_cast<std::uint32_t>(good.size() + 1))},
  };
  for (std::uint32_t size = 0; size <= 15; ++size) {
    if (size == 12) continue;
    cases.push_back({"HeaderSize" + std::to_string(size), WithHeaderSize(size)});
  }
  return cases;
}

TEST(Loader, RefusedFilesLeaveNoFileOpen) {
  bmptest::Folder folder;
  const int before = bmptest::NextDescriptor();
  EXPECT_EQ(ReadDibFile(folder.Path("missing.bmp").c_str()), nullptr);
  EXPECT_EQ(ReadDibFile(folder.Root().toStdString().c_str()), nullptr) << "a folder";
  for (const RefusedCase& c : RefusedFiles()) {
    EXPECT_EQ(ReadDibFile(folder.Write(c.name + ".bmp", c.bytes).c_str()), nullptr) << c.name;
    EXPECT_EQ(bmptest::NextDescriptor(), before) << c.name << " left a file open";
  }
  // The blocks of the failures: the sanitizer build's leak check at exit
  // finds any that stayed allocated.
}

// The mend: the loader refuses a bitmap whose header, colour table or
// described pixel bits (|height| rows padded to 4 bytes) run past the block;
// the same bitmap with just enough bytes loads.
struct FitCase {
  const char* name;
  Bytes bytes;
  bool loads;
};
void PrintTo(const FitCase& c, std::ostream* os) {
  *os << c.name;
}

Bytes Bits(BmpFields fields, long bytes) {
  fields.bitsBytes = bytes;
  return bmptest::MakeBmp(fields);
}

Bytes Table(BmpFields fields, int entries) {
  fields.tableEntries = entries;
  fields.bitsBytes = 0;
  return bmptest::MakeBmp(fields);
}

class Fit : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fit, BlockHoldsWhatTheHeaderDescribes) {
  const FitCase& c = GetParam();
  bmptest::Folder folder;
  const int before = bmptest::NextDescriptor();
  BYTE* dib = ReadDibFile(folder.Write("fit.bmp", c.bytes).c_str());
  EXPECT_EQ(dib != nullptr, c.loads);
  EXPECT_EQ(bmptest::NextDescriptor(), before);
  if (dib) FreeDib(dib);
}

// A bare header of 40 bytes: no table, no bits; then its size field and
// the file's size field as given.
Bytes Header(std::uint32_t headerSize, std::uint32_t fileSize) {
  BmpFields fields = Fields(40, 8);
  fields.tableEntries = 0;
  fields.bitsBytes = 0;
  Bytes bytes = bmptest::MakeBmp(fields);
  bmptest::Poke32(bytes, 14, headerSize);
  bmptest::Poke32(bytes, 2, fileSize);
  return bytes;
}

// 5 x 3 at 8 bits: rows of 8 bytes (5 padded to 4), 24 bytes of bits.
INSTANTIATE_TEST_SUITE_P(
    Loader, Fit,
    ::testing::Values(FitCase{"ExactFit", Bits(Fields(40, 8), 24), true},
                      FitCase{"OneByteOfBitsShort", Bits(Fields(40, 8), 23), false},
                      FitCase{"RowsWithoutPadding", Bits(Fields(40, 8), 15), false},
                      FitCase{"MoreBytesThanNeeded", Bits(Fields(40, 8), 100), true},
                      FitCase{"TopDownExactFit", Bits(Sized(Fields(40, 8), 5, -3), 24), true},
                      FitCase{"TopDownShort", Bits(Sized(Fields(40, 8), 5, -4), 24), false},
                      FitCase{"HeightMostNegative", Bits(Sized(Fields(40, 8), 5, INT_MIN), 24), false},
                      FitCase{"WidthBeyond16Bits", Bits(Sized(Fields(40, 8), 0x10000 + 5, 3), 24), false},
                      FitCase{"WidthHuge", Bits(Sized(Fields(40, 24), INT_MAX, 1), 24), false},
                      FitCase{"NegativeWidthDescribesNoBits", Bits(Sized(Fields(40, 8), -5, 3), 0), true},
                      FitCase{"CoreWidthUnsigned", Bits(Sized(Fields(12, 8), 0xFFFF, 1), 24), false},
                      FitCase{"TableCutShort", Table(Fields(40, 8), 100), false},
                      FitCase{"CoreTableCutShort", Table(Fields(12, 4), 15), false},
                      FitCase{"ColoursUsedWrapsTo4Bytes", Table(Fields(40, 1, 0x40000001u), 1), false},
                      FitCase{"ColoursUsedAll", Table(Fields(40, 1, 0xFFFFFFFFu), 1), false},
                      FitCase{"SixteenBitsWantTwoToThe16Entries", Table(Fields(40, 16), 0), false},
                      FitCase{"ThirtyTwoBitsWantTwoToThe32Entries", Table(Fields(40, 32), 0), false},
                      FitCase{"BitCount30000", Table(Fields(40, 30000, 2), 2), false},
                      FitCase{"ThirtyTwoBitsWithColoursUsed", Bits(Fields(40, 32, 1), 60), true},
                      FitCase{"HeaderLongerThanTheBlock", Header(108, 14 + 40), false},
                      FitCase{"HeaderOneByteLongerThanTheBlock", Header(41, 14 + 40), false},
                      FitCase{"CoreHeaderInA10ByteBlock", Header(12, 14 + 10), false},
                      FitCase{"BlockTooSmallForTheHeaderSize", Header(40, 14 + 3), false}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

}  // namespace
