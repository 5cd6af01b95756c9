// SPDX-License-Identifier: MIT
#include "model/progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/win16.h"

namespace {

// Sorted, without repeats.
std::vector<std::uint64_t> solvedKeys;

constexpr int kKeyDigits = 16;

// This is the FNV-1a step, xor before multiply. Saved keys depend on it, so a change here would
// stop them matching their puzzles.
void Mix(std::uint64_t& hash, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001B3ull;
  }
}

void MixCoordinate(std::uint64_t& hash, double value) {
  if (value == 0) value = 0;  // -0 and 0 are the same place
  Mix(hash, &value, sizeof value);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 when the line of length bytes is exactly one key (a carriage return or
// a NUL ends it early).
int ParseKey(const char* line, std::size_t length, std::uint64_t* key) {
  std::uint64_t value = 0;
  std::size_t digits = 0;
  for (; digits < length && line[digits] != '\0' && line[digits] != '\r'; ++digits) {
    const int d = HexDigit(line[digits]);
    // A seventeenth digit is refused before the shift could push the first one out of the 64 bits.
    if (d < 0 || digits == kKeyDigits) return 0;
    value = value << 4 | static_cast<std::uint64_t>(d);
  }
  if (digits != kKeyDigits) return 0;
  *key = value;
  return 1;
}

void Insert(std::uint64_t key) {
  const auto at = std::lower_bound(solvedKeys.begin(), solvedKeys.end(), key);
  // Inserting at the lower bound keeps the order that the binary search in WasSolved relies on.
  if (at == solvedKeys.end() || *at != key) solvedKeys.insert(at, key);
}

// The keys of the bytes read, sorted once, without repeats. A last line cut
// by the read limit is no key.
void GatherKeys(const char* bytes, std::size_t size, bool cut) {
  for (std::size_t start = 0; start < size;) {
    const void* newline = std::memchr(bytes + start, '\n', size - start);
    const std::size_t end =
        newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - bytes) : size;
    std::uint64_t key;
    // ParseKey sets key only when it returns 1, so key is read only after a success.
    if ((newline || !cut) && ParseKey(bytes + start, end - start, &key)) solvedKeys.push_back(key);
    // Without a newline end equals size, so this step also ends the loop.
    start = end + 1;
  }
  // std::unique drops only neighbouring repeats, so the sort must come first.
  std::sort(solvedKeys.begin(), solvedKeys.end());
  solvedKeys.erase(std::unique(solvedKeys.begin(), solvedKeys.end()), solvedKeys.end());
}

int WriteKeys(std::FILE* file) {
  // ParseKey rejects this heading at its first character, so loading passes over it.
  if (std::fputs("# Tanglewisp: the puzzles solved in this folder, one key a line\n", file) < 0) return 0;
  for (std::uint64_t key : solvedKeys) {
    // Leading zeros are needed because ParseKey takes exactly sixteen digits: 0x2a is written as
    // 000000000000002a.
    if (std::fprintf(file, "%016llx\n", static_cast<unsigned long long>(key)) < 0) return 0;
  }
  return std::fflush(file) == 0 && !std::ferror(file) ? 1 : 0;
}

}  // namespace

std::uint64_t PuzzleKey(const ShapeSet& set) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  const std::int16_t count = static_cast<std::int16_t>(ShapeCount(set));
  // Counts are hashed ahead of the coordinates they cover, so the grouping into shapes affects the
  // key. So does the order of shapes and vertices.
  Mix(hash, &count, sizeof count);
  for (int k = 0; k < count; ++k) {
    const Shape& shape = set.shapes[k];
    const std::int16_t vertices = static_cast<std::int16_t>(VertexCount(shape));
    Mix(hash, &vertices, sizeof vertices);
    for (int j = 0; j < vertices; ++j) {
      MixCoordinate(hash, shape.vertices[j].x);
      MixCoordinate(hash, shape.vertices[j].y);
    }
  }
  return hash;
}

int LoadProgress() {
  // Clearing comes before the open, so a file that can't be opened leaves an empty list.
  solvedKeys.clear();
  const HFILE file = _lopen(kProgressFile, OF_READ);
  if (file == HFILE_ERROR) return 0;
  // Read in pieces a 16-bit count can say.
  constexpr UINT kPiece = 32 * 1024;
  static_assert(kProgressReadLimit % kPiece == 0);
  std::vector<char> bytes(kProgressReadLimit);
  std::size_t size = 0;
  // A short read ends the loop, and an error counts as zero bytes, keeping what was read before
  // it. The limit is a multiple of kPiece, so no read runs past the buffer.
  for (UINT got = kPiece; got == kPiece && size < kProgressReadLimit; size += got) {
    got = _lread(file, bytes.data() + size, kPiece);
    if (got == static_cast<UINT>(HFILE_ERROR)) got = 0;
  }
  _lclose(file);
  GatherKeys(bytes.data(), size, size == kProgressReadLimit);
  return static_cast<int>(solvedKeys.size());
}

int WasSolved(std::uint64_t key) {
  return std::binary_search(solvedKeys.begin(), solvedKeys.end(), key) ? 1 : 0;
}

int RecordSolved(std::uint64_t key) {
  // The key enters the list before any file work, so WasSolved finds it even when saving fails and
  // 0 is returned.
  Insert(key);
  std::FILE* file = std::fopen(kProgressTemporary, "wb");
  if (!file) return 0;
  const int written = WriteKeys(file);
  // fclose stands first so that the file is closed even after a failed write. Only a completely
  // written and closed temporary is renamed to kProgressFile.
  if (std::fclose(file) != 0 || !written || std::rename(kProgressTemporary, kProgressFile) != 0) {
    std::remove(kProgressTemporary);
    return 0;
  }
  return 1;
}
