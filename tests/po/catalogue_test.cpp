// SPDX-License-Identifier: MIT
// Catalogues the game cannot use give its own texts, without a failure: a
// folder without one, a file that is no catalogue, a catalogue cut short, a
// translation whose printf conversions differ from the text's, and a
// statement whose translation would not fit its buffer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "app/infotexts.h"
#include "platform/testing.h"
#include "tests/support/game.h"

namespace {

using game_test::GameTest;

// A catalogue folder holding only <folder>/de/LC_MESSAGES/tanglewisp.mo.
class Catalogue : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("LANG", "C.UTF-8", 1);
    setenv("LANGUAGE", "de", 1);
    NewFolder();
  }
  void TearDown() override {
    unsetenv("LANGUAGE");
    platform::testing::ChooseLanguage("");
  }

  // gettext keeps a catalogue it has read for the run: a case takes a folder of its own.
  void NewFolder() {
    folder = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(QDir().mkpath(Messages()));
  }
  QString Messages() const { return folder->path() + "/de/LC_MESSAGES"; }
  std::string Mo() const { return (Messages() + "/tanglewisp.mo").toStdString(); }
  void Write(const std::string& bytes) { std::ofstream(Mo(), std::ios::binary) << bytes; }
  // Compiles a catalogue of the given entries, unchecked, as a careless
  // translator's tool might.
  void Compile(const std::string& entries) {
    const std::string po = folder->path().toStdString() + "/de.po";
    std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n" << entries;
    ASSERT_EQ(std::system((std::string(MSGFMT) + " -o " + Mo() + " " + po).c_str()), 0);
  }
  void Choose() { platform::testing::ChooseLanguage(folder->path().toStdString()); }

  std::unique_ptr<QTemporaryDir> folder;
};

TEST_F(Catalogue, TheBuildsOwnIsFound) {
  platform::testing::ChooseLanguage("");
  EXPECT_STREQ(TranslateText("Next"), "Weiter");
}

TEST_F(Catalogue, UnusableCataloguesGiveTheProgramsOwnText) {
  const char* next = "Next";
  QFile::remove(QString::fromStdString(Mo()));
  Choose();
  EXPECT_EQ(TranslateText(next), next) << "no catalogue";

  QFile built(QString(TGW_BINARY_DIR) + "/locale/de/LC_MESSAGES/tanglewisp.mo");
  ASSERT_TRUE(built.open(QIODevice::ReadOnly));
  const QByteArray whole = built.readAll();
  const std::string cases[] = {
      std::string(4096, 'x'),                      // not a catalogue
      whole.left(28).toStdString(),                // the header alone
      whole.left(whole.size() / 2).toStdString(),  // cut short
      whole.left(whole.size() - 1).toStdString(),  // the last byte missing
  };
  int folderNumber = 0;
  for (const std::string& bytes : cases) {
    NewFolder();
    Write(bytes);
    Choose();
    const char* answer = TranslateText(next);
    EXPECT_EQ(answer, next) << "case " << folderNumber << ": " << answer;
    ++folderNumber;
  }
}

TEST_F(Catalogue, AFormatWithOtherConversionsIsNotUsed) {
  Compile(
      "msgid \"Puzzle %ld of %ld\"\nmsgstr \"Rätsel %s\"\n\n"
      "msgid \"Editing %s\"\nmsgstr \"Bearbeitung von %s\"\n\n"
      "msgid \", record %ld of %ld\"\nmsgstr \", Datensatz %ld von %ld %n\"\n");
  Choose();
  const char* puzzle = "Puzzle %ld of %ld";
  EXPECT_EQ(TranslateText(puzzle), puzzle);
  EXPECT_STREQ(TranslateText("Editing %s"), "Bearbeitung von %s");
  EXPECT_STREQ(TranslateText(", record %ld of %ld"), ", record %ld of %ld");
}

class LongStatement : public GameTest {
 protected:
  void TearDown() override {
    unsetenv("LANGUAGE");
    platform::testing::ChooseLanguage("");
    GameTest::TearDown();
  }
};

// Each fragment translated to 80 bytes: 1280 in all, more than the buffer
// holds, so the statement is shown as the program has it.
TEST_F(LongStatement, ATranslationTooLongForTheBufferIsNotUsed) {
  QTemporaryDir catalogues;
  const std::string messages = catalogues.path().toStdString() + "/de/LC_MESSAGES";
  ASSERT_TRUE(QDir().mkpath(QString::fromStdString(messages)));
  std::string entries = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";
  for (const char* fragment : ombudsmanFragments) {
    std::string quoted;
    for (const char* c = fragment; *c; ++c) quoted += *c == '\n' ? std::string("\\n") : std::string(1, *c);
    std::string newlines;
    for (const char* c = fragment + std::strlen(fragment); c > fragment && c[-1] == '\n'; --c)
      newlines += "\\n";
    entries += "msgid \"" + quoted + "\"\nmsgstr \"" + std::string(80, 'w') + newlines + "\"\n\n";
  }
  entries += "msgid \"Product Support\"\nmsgstr \"Produktsupport\"\n";
  const std::string po = catalogues.path().toStdString() + "/de.po";
  std::ofstream(po) << entries;
  ASSERT_EQ(std::system((std::string(MSGFMT) + " -o " + messages + "/tanglewisp.mo " + po).c_str()), 0);
  setenv("LANG", "C.UTF-8", 1);
  setenv("LANGUAGE", "de", 1);
  platform::testing::ChooseLanguage(catalogues.path().toStdString());

  StartGame();
  boxes.clear();
  Command(28);
  Command(29);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].text.size(), 591u);
  EXPECT_EQ(boxes[0].text.rfind(ombudsmanFragments[0], 0), 0u);
  EXPECT_EQ(boxes[1].caption, "Produktsupport") << "the catalogue was in use";
}

}  // namespace
