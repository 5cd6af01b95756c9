// SPDX-License-Identifier: MIT
// The loader and SetDIBitsToDevice on an outside corpus of BMP files (its
// folders g/ good, q/ questionable, b/ bad). The good files this program
// is meant to show (uncompressed, bottom-up, 1, 4, 8 or 24 bits per pixel,
// the bits right after the colour table) must look exactly as Qt's own BMP
// reader shows them; every other file must be refused, or painted without
// a read outside its block, which the sanitizer build checks.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <set>

#include "bmp_fixture.h"
#include "logo/dib.h"

namespace {

QString Corpus() {
  return QString::fromUtf8(BMPSUITE_DIR);
}

bool CorpusPresent() {
  return QDir(Corpus() + "/g").exists();
}

QStringList FilesOf(const QString& folder) {
  QStringList paths;
  const QDir dir(Corpus() + "/" + folder);
  for (const QString& name : dir.entryList({"*.bmp"}, QDir::Files, QDir::Name)) paths << dir.filePath(name);
  return paths;
}

std::uint32_t U16(const QByteArray& b, int at) {
  return static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8);
}
std::uint32_t U32(const QByteArray& b, int at) {
  return U16(b, at) | (U16(b, at + 2) << 16);
}

// Read from the file's bytes, apart from the loader: whether it is one of
// the files the program is meant to show.
bool MeantToShow(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray b = file.readAll();
  if (b.size() < 30 || b[0] != 'B' || b[1] != 'M') return false;
  const std::uint32_t header = U32(b, 14);
  std::int64_t height;
  std::uint32_t bits, compression = 0, used = 0, entrySize;
  if (header == 12) {
    height = U16(b, 20);
    bits = U16(b, 24);
    entrySize = 3;
  } else if (header >= 40 && b.size() >= 54) {
    height = static_cast<std::int32_t>(U32(b, 22));
    bits = U16(b, 28);
    compression = U32(b, 30);
    used = U32(b, 46);
    entrySize = 4;
  } else {
    return false;
  }
  if (compression != 0 || height <= 0) return false;
  if (bits != 1 && bits != 4 && bits != 8 && bits != 24) return false;
  const std::uint64_t entries = used != 0 ? used : (bits == 24 ? 0 : 1u << bits);
  return U32(b, 10) == 14 + header + entries * entrySize;
}

TEST(Corpus, GoodFilesPaintAsQtReadsThem) {
  if (!CorpusPresent()) GTEST_SKIP() << "no BMP corpus at " << BMPSUITE_DIR << " (set BMPSUITE_DIR)";
  QStringList shown;
  for (const QString& path : FilesOf("g")) {
    if (!MeantToShow(path)) continue;
    shown << QFileInfo(path).fileName();
    SCOPED_TRACE(path.toStdString());
    const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(reference.isNull()) << "Qt cannot read it";
    BYTE* dib = ReadDibFile(QFile::encodeName(path).constData());
    ASSERT_NE(dib, nullptr);
    ASSERT_EQ(DibWidth(dib), reference.width());
    ASSERT_EQ(DibHeight(dib), reference.height());
    bmptest::Surface surface(reference.width(), reference.height());
    SetStretchBltMode(surface.hdc(), COLORONCOLOR);
    EXPECT_EQ(SetDIBitsToDevice(surface.hdc(), 0, 0, DibWidth(dib), DibHeight(dib), 0, 0, 0,
                                static_cast<UINT>(DibHeight(dib)), DibBits(dib),
                                reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS),
              DibHeight(dib));
    int wrong = 0;
    for (int y = 0; y < reference.height(); ++y)
      for (int x = 0; x < reference.width(); ++x)
        if (surface.At(x, y) != (reference.pixel(x, y) | 0xFF000000u)) ++wrong;
    EXPECT_EQ(wrong, 0);
    FreeDib(dib);
  }
  // The corpus holds such files in each bit count and both header forms.
  EXPECT_GE(shown.size(), 10) << shown.join(" ").toStdString();
  for (const char* name : {"pal1.bmp", "pal4.bmp", "pal8.bmp", "pal8-0.bmp", "pal8os2.bmp", "rgb24.bmp"})
    EXPECT_TRUE(shown.contains(name)) << name << " among " << shown.join(" ").toStdString();
  std::printf("[ shown    ] %s\n", shown.join(" ").toStdString().c_str());
}

// The rest is painted the way the logo paints (the header's own width and
// height) and also over a generous rectangle with the row count as a
// positive number, so that top-down rows are read as well.
TEST(Corpus, EveryOtherFileIsRefusedOrPaintedInsideItsBlock) {
  if (!CorpusPresent()) GTEST_SKIP() << "no BMP corpus at " << BMPSUITE_DIR << " (set BMPSUITE_DIR)";
  QStringList loaded, refused;
  for (const QString folder : {"g", "q", "b"}) {
    for (const QString& path : FilesOf(folder)) {
      if (folder == "g" && MeantToShow(path)) continue;
      const QString name = folder + "/" + QFileInfo(path).fileName();
      const int before = bmptest::NextDescriptor();
      BYTE* dib = ReadDibFile(QFile::encodeName(path).constData());
      EXPECT_EQ(bmptest::NextDescriptor(), before) << name.toStdString() << " left a file open";
      if (!dib) {
        refused << name;
        continue;
      }
      loaded << name;
      bmptest::Surface surface(160, 96);
      const int width = DibWidth(dib), height = DibHeight(dib);
      SetDIBitsToDevice(surface.hdc(), 0, 0, width, height, 0, 0, 0, static_cast<UINT>(height), DibBits(dib),
                        reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
      const int rows = height < 0 ? -height : height;
      SetDIBitsToDevice(surface.hdc(), 0, 0, 160, 96, 0, 0, 0, static_cast<UINT>(rows), DibBits(dib),
                        reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
      FreeDib(dib);
    }
  }
  std::printf("[ loaded   ] %s\n[ refused  ] %s\n", loaded.join(" ").toStdString().c_str(),
              refused.join(" ").toStdString().c_str());
  // Files whose headers promise more than they hold.
  for (const char* name : {"b/shortfile.bmp", "b/badfilesize.bmp", "b/reallybig.bmp", "b/badpalettesize.bmp",
                           "b/badbitcount.bmp", "b/rletopdown.bmp", "g/pal8rle.bmp", "g/pal4rle.bmp",
                           "q/pal8os2sp.bmp", "q/rgba64.bmp"}) {
    if (QFile::exists(Corpus() + "/" + name)) {
      EXPECT_TRUE(refused.contains(name)) << name;
    }
  }
  // Odd but whole: what they describe is inside the file.
  for (const char* name : {"g/pal8topdown.bmp", "q/pal8oversizepal.bmp", "b/badwidth.bmp",
                           "b/pal8badindex.bmp", "b/badbitssize.bmp", "b/badrle4.bmp"}) {
    if (QFile::exists(Corpus() + "/" + name)) {
      EXPECT_TRUE(loaded.contains(name)) << name;
    }
  }
}

// A top-down file the program will not show through the logo's call still
// paints as Qt reads it when given its row count.
TEST(Corpus, TopDownFileMatchesQtGivenItsRowCount) {
  const QString path = Corpus() + "/g/pal8topdown.bmp";
  if (!QFile::exists(path)) GTEST_SKIP() << "no BMP corpus at " << BMPSUITE_DIR << " (set BMPSUITE_DIR)";
  const QImage reference = QImage(path).convertToFormat(QImage::Format_RGB32);
  BYTE* dib = ReadDibFile(QFile::encodeName(path).constData());
  ASSERT_NE(dib, nullptr);
  bmptest::Surface surface(reference.width(), reference.height());
  SetDIBitsToDevice(surface.hdc(), 0, 0, reference.width(), reference.height(), 0, 0, 0,
                    static_cast<UINT>(reference.height()), DibBits(dib),
                    reinterpret_cast<const BITMAPINFO*>(dib), DIB_RGB_COLORS);
  int wrong = 0;
  for (int y = 0; y < reference.height(); ++y)
    for (int x = 0; x < reference.width(); ++x)
      if (surface.At(x, y) != (reference.pixel(x, y) | 0xFF000000u)) ++wrong;
  EXPECT_EQ(wrong, 0);
  FreeDib(dib);
}

}  // namespace
