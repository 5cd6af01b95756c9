// SPDX-License-Identifier: MIT
// Files and global memory, as the KERNEL of Windows 3.1 offered them: file
// handles are the system's own descriptors, and every global block is a heap
// allocation of exactly the size asked for, so that a read past its end is a
// fault the sanitizers see rather than a quiet read of a neighbour.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>

#include "platform/state.h"

namespace {

// Larger requests fail, as they did in the 386 enhanced mode of Windows 3.1
// (a single block below 16 MB). This also keeps a corrupt size field from
// asking the system for gigabytes.
constexpr DWORD kLargestBlock = 16u * 1024u * 1024u - 65536u;

platform::GlobalBlocks& AllBlocks() {
  return platform::State().globalMemory;
}

HGLOBAL__* Find(HGLOBAL memory) {
  auto found = AllBlocks().byHandle.find(memory);
  return found == AllBlocks().byHandle.end() ? nullptr : found->second.get();
}

}  // namespace

// ---- Files -----------------------------------------------------------------

// The sharing flags have no counterpart in POSIX files and are ignored; the
// access mode is taken from the low two bits. _lopen never creates a file,
// and opens only regular files: what the name leads to is looked at before
// it is opened (opening a device or a FIFO can wait or act), it is opened
// without blocking and looked at again.
HFILE _lopen(const char* path, int mode) {
  if (!path) return HFILE_ERROR;
  int flags = O_RDONLY;
  switch (mode & 0x3) {
    case OF_WRITE:
      flags = O_WRONLY;
      break;
    case OF_READWRITE:
      flags = O_RDWR;
      break;
    default:
      break;
  }
  struct stat info;
  if (::stat(path, &info) == 0 && !S_ISREG(info.st_mode)) return HFILE_ERROR;
  int fd;
  do {
    fd = ::open(path, flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return HFILE_ERROR;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return HFILE_ERROR;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

// Reads until count bytes have come or the file ends; a short count means
// the end of the file, 0xFFFF an error.
UINT _lread(HFILE file, void* buffer, UINT count) {
  if (file < 0 || (!buffer && count != 0)) return static_cast<UINT>(HFILE_ERROR);
  auto* out = static_cast<char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t got = ::read(file, out + done, count - done);
    if (got < 0) {
      if (errno == EINTR) continue;
      return static_cast<UINT>(HFILE_ERROR);
    }
    if (got == 0) break;
    done = static_cast<UINT>(done + got);
  }
  return done;
}

// Writing no bytes cuts the file at the current position, as in Windows.
UINT _lwrite(HFILE file, const void* buffer, UINT count) {
  if (file < 0) return static_cast<UINT>(HFILE_ERROR);
  if (count == 0) {
    const off_t here = ::lseek(file, 0, SEEK_CUR);
    if (here < 0 || ::ftruncate(file, here) != 0) return static_cast<UINT>(HFILE_ERROR);
    return 0;
  }
  if (!buffer) return static_cast<UINT>(HFILE_ERROR);
  const auto* in = static_cast<const char*>(buffer);
  UINT done = 0;
  while (done < count) {
    const ssize_t put = ::write(file, in + done, count - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return static_cast<UINT>(HFILE_ERROR);
    }
    done = static_cast<UINT>(done + put);
  }
  return done;
}

// origin 0 from the start, 1 from the current position, 2 from the end.
LONG _llseek(HFILE file, LONG offset, int origin) {
  if (file < 0) return HFILE_ERROR;
  int whence;
  switch (origin) {
    case 0:
      whence = SEEK_SET;
      break;
    case 1:
      whence = SEEK_CUR;
      break;
    case 2:
      whence = SEEK_END;
      break;
    default:
      return HFILE_ERROR;
  }
  const off_t at = ::lseek(file, offset, whence);
  if (at < 0 || at > 0x7FFFFFFF) return HFILE_ERROR;
  return static_cast<LONG>(at);
}

HFILE _lclose(HFILE file) {
  if (file < 0) return HFILE_ERROR;
  return ::close(file) == 0 ? 0 : HFILE_ERROR;
}

// ---- Global memory ---------------------------------------------------------

HGLOBAL GlobalAlloc(UINT flags, DWORD size) {
  if (size == 0 || size > kLargestBlock) return nullptr;
  void* data = (flags & GMEM_ZEROINIT) ? std::calloc(size, 1) : std::malloc(size);
  if (!data) return nullptr;
  auto block = std::make_unique<HGLOBAL__>();
  block->data = data;
  block->size = size;
  block->flags = flags;
  HGLOBAL handle = block.get();
  AllBlocks().byPointer[data] = handle;
  AllBlocks().byHandle[handle] = std::move(block);
  return handle;
}

void* GlobalLock(HGLOBAL memory) {
  HGLOBAL__* block = Find(memory);
  if (!block) return nullptr;
  if (block->flags & GMEM_MOVEABLE) ++block->locks;
  return block->data;
}

// TRUE while the block stays locked, FALSE once the last lock is gone (and
// always for fixed blocks, which have no lock count).
BOOL GlobalUnlock(HGLOBAL memory) {
  HGLOBAL__* block = Find(memory);
  if (!block || block->locks == 0) return FALSE;
  --block->locks;
  return block->locks > 0 ? TRUE : FALSE;
}

// nullptr on success, the handle itself when it names no block.
HGLOBAL GlobalFree(HGLOBAL memory) {
  auto found = AllBlocks().byHandle.find(memory);
  if (found == AllBlocks().byHandle.end()) return memory;
  AllBlocks().byPointer.erase(found->second->data);
  AllBlocks().byHandle.erase(found);
  return nullptr;
}

// The block a pointer lies in: its first byte or any byte inside it.
HGLOBAL GlobalHandle(const void* pointer) {
  if (!pointer) return nullptr;
  auto& byPointer = AllBlocks().byPointer;
  auto after = byPointer.upper_bound(pointer);
  if (after == byPointer.begin()) return nullptr;
  auto at = std::prev(after);
  const auto* start = static_cast<const char*>(at->first);
  const auto* p = static_cast<const char*>(pointer);
  // Compare as addresses; the pointer may belong to no block at all.
  const auto offset = reinterpret_cast<std::uintptr_t>(p) - reinterpret_cast<std::uintptr_t>(start);
  return offset < at->second->size ? at->second : nullptr;
}

DWORD GlobalSize(HGLOBAL memory) {
  HGLOBAL__* block = Find(memory);
  return block ? block->size : 0;
}
