// SPDX-License-Identifier: MIT
#include "model/puzzlename.h"

#include <cstring>

namespace {

// The tag's own NUL is stored and compared too, so bytes that merely begin with these seven
// letters do not match.
constexpr char kTag[] = "TGWNAME";  // with its NUL: 8 bytes
constexpr std::size_t kTagSize = sizeof kTag;
constexpr int kNameSlot = kMaxShapes - 1;

// The bytes of the slot's vertices, where the tag and the text go.
constexpr std::size_t kTextRoom = sizeof(Shape::vertices) - kTagSize;
static_assert(kMaxPuzzleName < static_cast<int>(kTextRoom), "a name and its NUL fit the slot");

// With seven Shapes in use, 7 <= 7 leaves the last slot free; with eight it is taken.
int SlotFree(const ShapeSet& set) {
  return ShapeCount(set) <= kNameSlot ? 1 : 0;
}

// The cast keeps bytes from 0x80 up, as in UTF-8 text, from counting as negative and so as control
// characters.
int Printable(const char* text, std::size_t length) {
  for (std::size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(text[i]) < 0x20 || text[i] == 0x7F) return 0;
  }
  return 1;
}

}  // namespace

int PuzzleName(const ShapeSet& set, char* name, std::size_t size) {
  name[0] = '\0';
  const Shape& slot = set.shapes[kNameSlot];
  if (!SlotFree(set) || slot.count != 0) return 0;
  char bytes[sizeof slot.vertices];
  std::memcpy(bytes, slot.vertices, sizeof bytes);
  if (std::memcmp(bytes, kTag, kTagSize) != 0) return 0;
  const char* text = bytes + kTagSize;
  // One byte more than the longest name: a 200-byte name has its NUL at index 200, still inside
  // the 232 bytes of room.
  const void* end = std::memchr(text, '\0', kMaxPuzzleName + 1);
  if (!end) return 0;
  const std::size_t length = static_cast<const char*>(end) - text;
  if (length == 0 || !Printable(text, length)) return 0;
  // A longer name is cut to fit: size 10 keeps 9 bytes and the NUL.
  const std::size_t copied = length < size - 1 ? length : size - 1;
  std::memcpy(name, text, copied);
  name[copied] = '\0';
  return 1;
}

int SetPuzzleName(ShapeSet& set, const char* name) {
  const std::size_t length = std::strlen(name);
  if (!SlotFree(set) || length == 0 || length > kMaxPuzzleName || !Printable(name, length)) return 0;
  Shape slot{};
  // The zeros supply the NUL after the name.
  char bytes[sizeof slot.vertices] = {};
  std::memcpy(bytes, kTag, kTagSize);
  std::memcpy(bytes + kTagSize, name, length);
  std::memcpy(slot.vertices, bytes, sizeof bytes);
  set.shapes[kNameSlot] = slot;
  return 1;
}
