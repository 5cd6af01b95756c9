#include "model/progress.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Sorted, without repeats.
std::vector<std::uint64_t> solvedKeys;

constexpr int kKeyDigits = 16;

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

// 1 when line is exactly one key.
int ParseKey(const char* line, std::uint64_t* key) {
  std::uint64_t value = 0;
  int digits = 0;
  for (; line[digits] != '\0' && line[digits] != '\n' && line[digits] != '\r'; ++digits) {
    const int d = HexDigit(line[digits]);
    if (d < 0 || digits == kKeyDigits) return 0;
    value = value << 4 | static_cast<std::uint64_t>(d);
  }
  if (digits != kKeyDigits) return 0;
  *key = value;
  return 1;
}

void Insert(std::uint64_t key) {
  const auto at = std::lower_bound(solvedKeys.begin(), solvedKeys.end(), key);
  if (at == solvedKeys.end() || *at != key) solvedKeys.insert(at, key);
}

// Reads one line into line; a longer line is read to its end and comes back
// cut, which no key is. 0 at the end of the file.
int ReadLine(std::FILE* file, char* line, int size) {
  if (!std::fgets(line, size, file)) return 0;
  if (!std::strchr(line, '\n')) {
    int c;
    int more = 0;
    while ((c = std::fgetc(file)) != EOF && c != '\n') more = 1;
    if (more) line[0] = '#';
  }
  return 1;
}

int WriteKeys(std::FILE* file) {
  if (std::fputs("# Tanglewisp: the puzzles solved in this folder, one key a line\n", file) < 0) return 0;
  for (std::uint64_t key : solvedKeys) {
    if (std::fprintf(file, "%016llx\n", static_cast<unsigned long long>(key)) < 0) return 0;
  }
  return std::fflush(file) == 0 && !std::ferror(file) ? 1 : 0;
}

}  // namespace

std::uint64_t PuzzleKey(const ShapeSet& set) {
  std::uint64_t hash = 0xCBF29CE484222325ull;
  const std::int16_t count = static_cast<std::int16_t>(ShapeCount(set));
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
  solvedKeys.clear();
  std::FILE* file = std::fopen(kProgressFile, "rb");
  if (!file) return 0;
  char line[64];
  while (ReadLine(file, line, sizeof line)) {
    std::uint64_t key;
    if (ParseKey(line, &key)) Insert(key);
  }
  std::fclose(file);
  return static_cast<int>(solvedKeys.size());
}

int WasSolved(std::uint64_t key) {
  return std::binary_search(solvedKeys.begin(), solvedKeys.end(), key) ? 1 : 0;
}

int RecordSolved(std::uint64_t key) {
  Insert(key);
  std::FILE* file = std::fopen(kProgressTemporary, "wb");
  if (!file) return 0;
  const int written = WriteKeys(file);
  if (std::fclose(file) != 0 || !written || std::rename(kProgressTemporary, kProgressFile) != 0) {
    std::remove(kProgressTemporary);
    return 0;
  }
  return 1;
}
