// SPDX-License-Identifier: MIT
// mkicons NAME FOLDER SIZE...: draws the program's icon at each size and
// writes FOLDER/<SIZE>x<SIZE>/apps/NAME.png, the layout of an icon theme.
// The same art as the icon the program shows, drawn with 4 x 4 samples a
// pixel so that the slanting edges are smooth at the large sizes.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/imagefile.h"
#include "resources/iconart.h"

namespace {

constexpr int kSamples = 4;
constexpr int kLargestSize = 1024;

bool MakeFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

// A size in pixels, 1 to kLargestSize, else 0.
int ParseSize(const char* text) {
  char* end = nullptr;
  const long size = std::strtol(text, &end, 10);
  return *text && !*end && size >= 1 && size <= kLargestSize ? static_cast<int>(size) : 0;
}

bool WriteIcon(const std::string& folder, const std::string& name, int size) {
  const std::string sizeFolder = folder + "/" + std::to_string(size) + "x" + std::to_string(size);
  if (!MakeFolder(sizeFolder) || !MakeFolder(sizeFolder + "/apps")) return false;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) * size);
  iconart::Draw(size, kSamples, pixels.data());
  const ICONIMAGE icon = {size, size, pixels.data()};
  return SaveIconImage(icon, (sizeFolder + "/apps/" + name + ".png").c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: mkicons NAME FOLDER SIZE...\n");
    return 2;
  }
  const std::string name = argv[1];
  const std::string folder = argv[2];
  if (!MakeFolder(folder)) {
    std::perror(argv[2]);
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    const int size = ParseSize(argv[i]);
    if (!size) {
      std::fprintf(stderr, "mkicons: \"%s\" is not a size from 1 to %d\n", argv[i], kLargestSize);
      return 2;
    }
    if (!WriteIcon(folder, name, size)) {
      std::fprintf(stderr, "mkicons: could not write the %d pixel icon into %s\n", size, argv[2]);
      return 1;
    }
  }
  return 0;
}
