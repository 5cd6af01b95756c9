// SPDX-License-Identifier: MIT
// The committed logo bitmaps are what tools/mkbitmaps makes, in the forms
// and sizes the logo dialog has room for.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "logo/dib.h"

namespace {

QByteArray Contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString Committed(const char* name) {
  return QString::fromUtf8(TGW_SOURCE_DIR) + "/data/" + name;
}

TEST(Bitmaps, CommittedFilesAreTheToolsOutput) {
  QTemporaryDir out;
  QProcess tool;
  tool.start(QString::fromUtf8(MKBITMAPS), {out.path()});
  ASSERT_TRUE(tool.waitForFinished(60000));
  ASSERT_EQ(tool.exitStatus(), QProcess::NormalExit);
  ASSERT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
  for (const char* name : {"tgwpriml.bmp", "tgwasp.bmp"}) {
    const QByteArray made = Contents(out.filePath(name));
    ASSERT_FALSE(made.isEmpty()) << name;
    EXPECT_TRUE(made == Contents(Committed(name)))
        << name << " differs from the tool's output; run mkbitmaps data";
  }
}

// The title picture fills the upper area of the dialog, the emblem sits at
// (285, 75) within a dialog of about 360 pixels across and above the notice
// lines, which start near 169 pixels down.
TEST(Bitmaps, FormsAndSizesFitTheDialog) {
  struct Expected {
    const char* name;
    DWORD header;
    int bits;
    int maxWidth, maxHeight;
  };
  for (const Expected& e :
       {Expected{"tgwpriml.bmp", 40, 8, 280, 150}, Expected{"tgwasp.bmp", 12, 4, 70, 70}}) {
    BYTE* dib = ReadDibFile(QFile::encodeName(Committed(e.name)).constData());
    ASSERT_NE(dib, nullptr) << e.name;
    EXPECT_EQ(DibHeaderSize(dib), e.header) << e.name;
    EXPECT_EQ(dib[e.header == 12 ? 10 : 14], e.bits) << e.name;
    EXPECT_GT(DibWidth(dib), 0);
    EXPECT_GT(DibHeight(dib), 0) << "bottom-up rows";
    EXPECT_LE(DibWidth(dib), e.maxWidth) << e.name;
    EXPECT_LE(DibHeight(dib), e.maxHeight) << e.name;
    FreeDib(dib);
  }
}

}  // namespace
