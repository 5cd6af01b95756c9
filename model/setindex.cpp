// SPDX-License-Identifier: MIT
// Reads through the file's descriptor at an offset, so that the stream's
// own position and buffer stay as play left them.
#include "model/setindex.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "model/progress.h"
#include "model/validate.h"

namespace {

constexpr long kRecord = static_cast<long>(kRecordSize);
constexpr long kRecordsABlock = 512;  // about a megabyte a read

long FileBytes(std::FILE* file) {
  struct stat info;
  if (!file || ::fstat(::fileno(file), &info) != 0 || info.st_size < 0) return 0;
  return static_cast<long>(info.st_size);
}

// Reads up to count bytes at offset: the bytes read.
long ReadAt(int fd, void* into, long count, long offset) {
  long got = 0;
  while (got < count) {
    const ssize_t n =
        ::pread(fd, static_cast<char*>(into) + got, static_cast<std::size_t>(count - got), offset + got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += n;
  }
  return got;
}

}  // namespace

long SetRecordCount(std::FILE* file) {
  const long records = (FileBytes(file) + kRecord - 1) / kRecord;
  return records < kMaxListedRecords ? records : kMaxListedRecords;
}

int PeekRecord(std::FILE* file, long index, ShapeSet* record) {
  if (!file || index < 0 || index >= SetRecordCount(file)) return 0;
  std::uint8_t bytes[kRecordSize] = {};
  if (ReadAt(::fileno(file), bytes, kRecord, index * kRecord) <= 0) return 0;
  std::memcpy(record, bytes, kRecordSize);
  return 1;
}

int SeekRecord(std::FILE* file, long index) {
  if (!file || index < 0) return 0;
  return std::fseek(file, index * kRecord, SEEK_SET) == 0 ? 1 : 0;
}

void ReadRecordKeys(std::FILE* file, std::vector<RecordKey>* keys) {
  keys->clear();
  const long records = SetRecordCount(file);
  if (records == 0) return;
  keys->reserve(static_cast<std::size_t>(records));
  // Records are their ShapeSets' bytes, so a block of them is read straight
  // into ShapeSets, with no copy.
  const auto block = std::make_unique<ShapeSet[]>(static_cast<std::size_t>(kRecordsABlock));
  for (long first = 0; first < records; first += kRecordsABlock) {
    const long want = (records - first < kRecordsABlock ? records - first : kRecordsABlock) * kRecord;
    const long got = ReadAt(::fileno(file), block.get(), want, first * kRecord);
    const long whole = got / kRecord;
    for (long r = 0; r < whole; ++r) {
      const int playable = RecordProblemOf(block[r]) == kRecordSound;
      keys->push_back(RecordKey{PuzzleKey(block[r]), playable});
    }
    if (got % kRecord != 0) {  // a short last record: never a puzzle
      auto* bytes = reinterpret_cast<std::uint8_t*>(&block[whole]);
      std::memset(bytes + got % kRecord, 0, static_cast<std::size_t>(kRecord - got % kRecord));
      keys->push_back(RecordKey{PuzzleKey(block[whole]), 0});
    }
    if (got < want) return;
  }
}
