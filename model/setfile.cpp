// Record I/O on puzzle set files, through the C library's file access.
#include "model/setfile.h"

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "model/board.h"

namespace {

constexpr long kRecord = static_cast<long>(kRecordSize);

std::FILE* OpenUnbuffered(const char* name, const char* mode) {
  std::FILE* file = std::fopen(name, mode);
  if (file) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// The size of the open file, or -1; the position goes back to the start.
long FileSize(std::FILE* file) {
  if (std::fseek(file, 0, SEEK_END) != 0) return -1;
  const long size = std::ftell(file);
  std::fseek(file, 0, SEEK_SET);
  return size;
}

}  // namespace

std::FILE* OpenSetFile(const char* name, int use) {
  switch (use) {
    case kOpenPlay:
      return std::fopen(name, "rb");
    case kOpenEdit:
      return OpenUnbuffered(name, "r+b");
    case kOpenNewEdit: {
      std::FILE* file = OpenUnbuffered(name, "r+b");
      if (!file && errno == ENOENT && name[0] != '\0') file = OpenUnbuffered(name, "w+b");
      return file;
    }
    case kOpenMerge:
      return std::fopen(name, "r+b");
    default:
      return nullptr;
  }
}

void CloseSetFile(std::FILE** file) {
  if (*file) {
    std::fclose(*file);
    *file = nullptr;
  }
}

std::size_t ReadRecord(std::FILE* file, int* error, std::size_t want) {
  *error = 0;
  if (!file) return 0;
  // A stream opened for update needs a seek between a write and a read; it
  // also lets a read at the end look again.
  std::fseek(file, 0, SEEK_CUR);
  std::uint8_t bytes[kRecordSize];
  errno = 0;
  if (want > kRecordSize) want = kRecordSize;
  const std::size_t got = std::fread(bytes, 1, want, file);
  if (got < want && std::ferror(file)) {
    *error = errno != 0 ? errno : EIO;
    std::clearerr(file);
  }
  std::memcpy(board.ioRecord, bytes, got);
  return got;
}

int WriteRecord(std::FILE* file, int* error) {
  *error = 0;
  std::fseek(file, 0, SEEK_CUR);
  const long start = std::ftell(file);
  errno = 0;
  const std::size_t put = std::fwrite(board.ioRecord, 1, kRecordSize, file);
  if (put == kRecordSize && std::fflush(file) == 0) return 1;
  *error = errno != 0 ? errno : EIO;
  std::clearerr(file);
  if (start >= 0) std::fseek(file, start, SEEK_SET);
  return 0;
}

int BackRecords(std::FILE* file, int count) {
  if (!file) return 0;
  std::fseek(file, 0, SEEK_CUR);
  const long position = std::ftell(file);
  if (position < count * kRecord) return 0;
  return std::fseek(file, position - count * kRecord, SEEK_SET) == 0 ? 1 : 0;
}

void RewindSetFile(std::FILE* file) {
  if (file) std::fseek(file, 0, SEEK_SET);
}

int AppendRecords(std::FILE* to, std::FILE* from, int* error) {
  *error = 0;
  std::fseek(to, 0, SEEK_END);
  if (!from) return kAppendDone;
  long left = FileSize(from);
  while (left > 0) {
    const std::size_t got = ReadRecord(from, error, static_cast<std::size_t>(left));
    if (*error != 0) return kAppendReadFailed;
    if (got == 0) break;
    left -= static_cast<long>(got);
    if (!WriteRecord(to, error)) return kAppendWriteFailed;
  }
  return kAppendDone;
}
