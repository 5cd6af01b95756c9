// SPDX-License-Identifier: MIT
// The game's help command in the language its environment asks for, run
// once a case by the test command: the help window shows <language>/tgwhlpu.hlp
// from beside the English file, as the launcher lays them out in the game
// folder, and the English file where the language has none.
// TGW_TEST_HELP names the folder expected ("" for the English file);
// TGW_TEST_HELP_MISSING leaves the translated files out of the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextBrowser>
#include <QUrl>
#include <cstdlib>

#include "platform/help_testing.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;

constexpr WPARAM kHelpContents = 19;

QString Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? QString::fromLocal8Bit(value) : QString();
}

class HelpLanguage : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    const QDir here(folder.path());
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(TGW_SOURCE_DIR "/data/tgwhlpu.hlp"), here.filePath("tgwhlpu.hlp")));
    if (Env("TGW_TEST_HELP_MISSING").isEmpty()) {
      for (const QString& language :
           QDir(QStringLiteral(TGW_BINARY_DIR "/data")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        ASSERT_TRUE(here.mkdir(language));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TGW_BINARY_DIR "/data/") + language + "/tgwhlpu.hlp",
                                here.filePath(language + "/tgwhlpu.hlp")));
      }
    }
    game_test::WriteRecords("tgwsets.gdb", {game_test::MarkerRecord(300, 200)});
    StartGame();
  }
};

TEST_F(HelpLanguage, ContentsOpenTheFileOfTheTextsLanguage) {
  const std::size_t boxesBefore = boxes.size();  // the logo's bitmaps are not in the folder
  Command(kHelpContents);
  QTextBrowser* help = platform::testing::HelpWindow();
  ASSERT_NE(help, nullptr);
  const QString language = Env("TGW_TEST_HELP");
  const QString wanted =
      QDir(folder.path()).filePath(language.isEmpty() ? "tgwhlpu.hlp" : language + "/tgwhlpu.hlp");
  EXPECT_EQ(QFileInfo(help->source().toLocalFile()).canonicalFilePath(),
            QFileInfo(wanted).canonicalFilePath());
  EXPECT_TRUE(QFileInfo::exists(wanted));
  EXPECT_EQ(boxes.size(), boxesBefore) << boxes.back().text;
  // The window shows the file's own title: translated, it is not the English one.
  EXPECT_EQ(help->documentTitle() == QStringLiteral("Tanglewisp Help"), language.isEmpty())
      << help->documentTitle().toStdString();
}

}  // namespace
