// SPDX-License-Identifier: MIT
// Record I/O on puzzle set files, through the C library's file access.
#include "model/setfile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "model/board.h"

namespace {

constexpr long kRecord = static_cast<long>(kRecordSize);

OpenFailure lastFailure;

std::FILE* Failed(int why, int error, unsigned mode = 0) {
  lastFailure = OpenFailure{why, error, mode};
  errno = error;
  return nullptr;
}

std::FILE* FailedAfterOpen(int fd, int why, int error, unsigned mode = 0) {
  ::close(fd);
  return Failed(why, error, mode);
}

// Opens name with flags as a stream of the given mode, when it is a regular
// file. What the name leads to is looked at first, since opening a device
// or a FIFO can itself wait or act; then it is opened without blocking and
// looked at again, in case it was swapped meanwhile. An edit file takes the
// lock of one editor: flock, because it belongs to the open file itself, so
// a second open in the same game is refused as well, and it goes with the
// file when it closes or the game dies. A file system without locks edits
// unlocked.
std::FILE* OpenRegular(const char* name, int flags, const char* mode, int lock) {
  struct stat info;
  if (::stat(name, &info) == 0 && !S_ISREG(info.st_mode))
    return Failed(kOpenNotRegular, S_ISDIR(info.st_mode) ? EISDIR : EINVAL, info.st_mode);
  const int fd = ::open(name, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return Failed(kOpenError, errno);
  if (::fstat(fd, &info) != 0) return FailedAfterOpen(fd, kOpenError, errno);
  if (!S_ISREG(info.st_mode))
    return FailedAfterOpen(fd, kOpenNotRegular, S_ISDIR(info.st_mode) ? EISDIR : EINVAL, info.st_mode);
  if (lock && ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK)
    return FailedAfterOpen(fd, kOpenEditedElsewhere, EWOULDBLOCK);
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* file = ::fdopen(fd, mode);
  if (!file) return FailedAfterOpen(fd, kOpenError, errno);
  if (lock) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// Writes count bytes at offset, as many calls as it takes: the bytes
// written, fewer when a call failed (errno says why).
std::size_t PutAt(int fd, const std::uint8_t* bytes, std::size_t count, long offset) {
  std::size_t put = 0;
  while (put < count) {
    const ssize_t n = ::pwrite(fd, bytes + put, count - put, offset + static_cast<long>(put));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    put += static_cast<std::size_t>(n);
  }
  return put;
}

// Pushes what was written to the disk, so that a failure there is told now,
// not lost at close. A file that cannot be synced (a device) has nothing
// waiting.
int SyncFile(int fd) {
  return ::fdatasync(fd) == 0 || errno == EINVAL ? 1 : 0;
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
    case kOpenMerge:
      return OpenRegular(name, O_RDONLY, "rb", 0);
    case kOpenEdit:
      return OpenRegular(name, O_RDWR, "r+b", 1);
    case kOpenNewEdit:
      return OpenRegular(name, name[0] != '\0' ? O_RDWR | O_CREAT : O_RDWR, "r+b", 1);
    default:
      return Failed(kOpenError, EINVAL);
  }
}

OpenFailure LastOpenFailure() {
  return lastFailure;
}

void OpenFailureText(const OpenFailure& failure, char* text, int size) {
  const unsigned mode = failure.mode;
  const char* notRegular = S_ISDIR(mode)    ? TranslateText("it is a folder, not a regular file")
                           : S_ISFIFO(mode) ? TranslateText("it is a FIFO, not a regular file")
                           : S_ISSOCK(mode) ? TranslateText("it is a socket, not a regular file")
                           : S_ISCHR(mode) || S_ISBLK(mode)
                               ? TranslateText("it is a device, not a regular file")
                               : TranslateText("it is a special file, not a regular file");
  if (failure.why == kOpenNotRegular) {
    std::snprintf(text, size, "%s", notRegular);
  } else if (failure.why == kOpenEditedElsewhere) {
    std::snprintf(text, size, "%s", TranslateText("it is being edited elsewhere"));
  } else {
    std::snprintf(text, size, "%s", std::strerror(failure.error));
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

int WriteRecord(std::FILE* file, int* error, int sync) {
  *error = 0;
  std::fseek(file, 0, SEEK_CUR);
  const long start = std::ftell(file);
  const int fd = ::fileno(file);
  struct stat info;
  if (start < 0 || ::fstat(fd, &info) != 0) {
    *error = errno != 0 ? errno : EIO;
    return 0;
  }
  std::uint8_t overwritten[kRecordSize];
  const ssize_t kept = ::pread(fd, overwritten, kRecordSize, start);
  errno = 0;
  const std::size_t put = PutAt(fd, board.ioRecord, kRecordSize, start);
  if (put == kRecordSize && (!sync || SyncFile(fd))) {
    std::fseek(file, start + kRecord, SEEK_SET);
    return 1;
  }
  *error = errno != 0 ? errno : EIO;
  if (kept > 0) PutAt(fd, overwritten, static_cast<std::size_t>(kept), start);
  if (S_ISREG(info.st_mode) && start + static_cast<long>(put) > info.st_size) {
    // Best effort: the failure is told already, whatever this does.
    [[maybe_unused]] const int cut = ::ftruncate(fd, info.st_size);
  }
  std::fseek(file, start, SEEK_SET);
  return 0;
}

int NameLeadsTo(const char* name, std::FILE* file) {
  struct stat named, open;
  if (::stat(name, &named) != 0 || ::fstat(::fileno(file), &open) != 0) return 0;
  return named.st_dev == open.st_dev && named.st_ino == open.st_ino ? 1 : 0;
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

int AppendRecords(std::FILE* to, std::FILE* from, int* error, AppendCount* count) {
  *error = 0;
  *count = AppendCount{0, 0};
  std::fseek(to, 0, SEEK_END);
  if (!from) return kAppendDone;
  const long before = std::ftell(to);
  long left = FileSize(from);
  count->total = left > 0 ? (left + kRecord - 1) / kRecord : 0;
  while (left > 0) {
    const std::size_t got = ReadRecord(from, error, static_cast<std::size_t>(left));
    if (*error != 0) return kAppendReadFailed;
    if (got == 0) break;
    left -= static_cast<long>(got);
    if (!WriteRecord(to, error, 0)) return kAppendWriteFailed;
    ++count->landed;
  }
  if (count->landed > 0 && !SyncFile(::fileno(to))) {
    *error = errno;
    if (before >= 0 && ::ftruncate(::fileno(to), before) == 0) count->landed = 0;
    std::fseek(to, 0, SEEK_END);
    return kAppendWriteFailed;
  }
  return kAppendDone;
}
