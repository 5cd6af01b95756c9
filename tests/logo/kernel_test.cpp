// SPDX-License-Identifier: MIT
// The layer's files and global memory, for the parts the loader does not
// reach: writing, seeking, cutting a file short, and the block records.
#include <gtest/gtest.h>

#include <cstring>

#include "bmp_fixture.h"

namespace {

// One handle runs through the whole sequence, so each expected count or offset depends on where
// the previous call left the file position.
TEST(Kernel, FilesReadWriteSeekAndClose) {
  bmptest::Folder folder;
  const std::string path = folder.Write("data.bin", bmptest::Bytes{'a', 'b', 'c', 'd', 'e', 'f'});
  EXPECT_EQ(_lopen(folder.Path("missing").c_str(), OF_READ), HFILE_ERROR);

  HFILE file = _lopen(path.c_str(), OF_READWRITE | OF_SHARE_DENY_WRITE);
  ASSERT_NE(file, HFILE_ERROR);
  char buffer[8] = {};
  EXPECT_EQ(_lread(file, buffer, 4), 4);
  EXPECT_EQ(std::memcmp(buffer, "abcd", 4), 0);
  EXPECT_EQ(_lread(file, buffer, 8), 2) << "a short count at the end";
  EXPECT_EQ(_lread(file, buffer, 8), 0);
  // From offset 1, the two bytes written replace "bc" and leave the position at 3, which the next
  // seek reads back by moving 0 from the current position.
  EXPECT_EQ(_llseek(file, 1, 0), 1);
  EXPECT_EQ(_lwrite(file, "XY", 2), 2);
  EXPECT_EQ(_llseek(file, 0, 1), 3);
  // Origin 2 counts from the end: the file is still 6 bytes long, so -1 lands on 5.
  EXPECT_EQ(_llseek(file, -1, 2), 5);
  EXPECT_EQ(_llseek(file, 4, 0), 4);
  EXPECT_EQ(_lwrite(file, nullptr, 0), 0) << "writing nothing cuts the file here";
  EXPECT_EQ(_llseek(file, 0, 2), 4);
  EXPECT_EQ(_llseek(file, 0, 7), HFILE_ERROR);
  EXPECT_EQ(_lclose(file), 0);
  EXPECT_EQ(_lclose(file), HFILE_ERROR);

  // Reopening checks what reached the file: "abcdef" became "aXYdef", then the cut at 4 left
  // "aXYd".
  file = _lopen(path.c_str(), OF_READ);
  EXPECT_EQ(_lread(file, buffer, 8), 4);
  EXPECT_EQ(std::memcmp(buffer, "aXYd", 4), 0);
  EXPECT_EQ(_lwrite(file, "no", 2), static_cast<UINT>(HFILE_ERROR)) << "opened for reading only";
  _lclose(file);
}

TEST(Kernel, GlobalBlocksAreFoundFromAnyPointerIntoThem) {
  HGLOBAL block = GlobalAlloc(GHND, 100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(GlobalSize(block), 100u);
  auto* bytes = static_cast<BYTE*>(GlobalLock(block));
  ASSERT_NE(bytes, nullptr);
  EXPECT_EQ(bytes[0], 0);
  EXPECT_EQ(bytes[99], 0) << "GMEM_ZEROINIT";
  EXPECT_EQ(GlobalHandle(bytes), block);
  EXPECT_EQ(GlobalHandle(bytes + 99), block);
  EXPECT_EQ(GlobalHandle(bytes + 100), nullptr);
  // This second lock brings the count to two, which is why the first unlock below still reports
  // TRUE and the next one FALSE.
  EXPECT_EQ(GlobalLock(block), bytes) << "blocks stay where they are";
  EXPECT_EQ(GlobalUnlock(block), TRUE) << "still locked once";
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_EQ(GlobalUnlock(block), FALSE);
  EXPECT_EQ(GlobalFree(block), nullptr);
  // The stale pointer serves only as a lookup key here; its bytes must not be read after the free.
  EXPECT_EQ(GlobalHandle(bytes), nullptr);
  EXPECT_EQ(GlobalSize(block), 0u);
  EXPECT_EQ(GlobalFree(block), block) << "a handle that names no block";

  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0), nullptr);
  EXPECT_EQ(GlobalAlloc(GMEM_MOVEABLE, 0xFFFFFFF0u), nullptr);
  HGLOBAL big = GlobalAlloc(GMEM_MOVEABLE, 200000);
  ASSERT_NE(big, nullptr) << "blocks may be larger than 64 KB";
  GlobalFree(big);
}

}  // namespace
