// SPDX-License-Identifier: MIT
// The help engine with the game's real help file: it opens in the program's
// help window at its contents, and a help file that cannot be opened is told
// in a box while the caller goes on.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <set>
#include <string>

#include "platform/help_testing.h"
#include "platform/testing.h"
#include "platform/win16.h"

namespace {

namespace pt = platform::testing;

// TGW_SOURCE_DIR has to be a string literal, since it is joined to "/data" at compile time.
const QString kDataDir = QStringLiteral(TGW_SOURCE_DIR "/data");

// Each test runs in a working directory of its choosing and leaves no help
// window and no box answer behind.
class WinHelpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedDir_ = QDir::currentPath();
    // Without this, calls recorded by an earlier test would upset the exact counts the tests
    // expect.
    pt::ClearRecord();
    // The answer handler captures this fixture, so it must not outlive it. It answers each box
    // with IDOK and copies the strings into boxes_ for the test to inspect afterwards.
    pt::SetMessageBoxAnswer(
        [this](HWND owner, const std::string& text, const std::string& caption, UINT type) {
          boxes_.push_back({owner, text, caption, type});
          return IDOK;
        });
  }
  void TearDown() override {
    WinHelp(nullptr, nullptr, HELP_QUIT, 0);
    // Drops the handler that points at this fixture before the fixture is destroyed.
    pt::SetMessageBoxAnswer({});
    // The working directory belongs to the whole process, so a test that changed it would
    // otherwise affect the ones after it. In the fault tests the temporary directory has already
    // been destroyed by now, as it is local to the test body.
    QDir::setCurrent(savedDir_);
  }

  struct Box {
    HWND owner;
    std::string text, caption;
    UINT type;
  };
  std::vector<Box> boxes_;
  QString savedDir_;
};

// A made-up, non-null handle with no window behind it. The tests only compare it, to see that the
// owner given to WinHelp reaches the record and the box.
HWND FakeOwner() {
  return reinterpret_cast<HWND>(std::uintptr_t{0x7000});
}

TEST_F(WinHelpTest, OpensTheHelpFileAtItsContents) {
  // Checked first, so that a missing data file fails here and not as a fault of WinHelp.
  ASSERT_TRUE(QFile::exists(kDataDir + "/tgwhlpu.hlp"));
  ASSERT_TRUE(QDir::setCurrent(kDataDir));

  EXPECT_EQ(WinHelp(FakeOwner(), "tgwhlpu.hlp", HELP_CONTENTS, 0), TRUE);

  QTextBrowser* help = pt::HelpWindow();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_TRUE(help->isWindow());
  EXPECT_EQ(help->windowTitle(), "Tanglewisp Help");
  EXPECT_EQ(help->documentTitle(), "Tanglewisp Help");
  // The name was passed relative to the working directory, yet the window's source is expected as
  // an absolute file URL.
  EXPECT_EQ(help->source(), QUrl::fromLocalFile(QDir(kDataDir).absoluteFilePath("tgwhlpu.hlp")));
  EXPECT_EQ(help->verticalScrollBar()->value(), 0);
  // The contents list is what the top of the page shows.
  EXPECT_TRUE(help->toPlainText().startsWith("Tanglewisp Help"));
  EXPECT_NE(help->toPlainText().indexOf("Contents"), -1);
  EXPECT_TRUE(boxes_.empty());

  // The record keeps the name just as the caller gave it, not the resolved path.
  const auto calls = pt::RecordOf(pt::CallKind::Help);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].hwnd, FakeOwner());
  EXPECT_EQ(calls[0].flags, HELP_CONTENTS);
  EXPECT_EQ(calls[0].text, "tgwhlpu.hlp");
}

TEST_F(WinHelpTest, AgainReusesTheWindowAndGoesBackToTheContents) {
  ASSERT_TRUE(QDir::setCurrent(kDataDir));
  ASSERT_EQ(WinHelp(nullptr, "tgwhlpu.hlp", HELP_CONTENTS, 0), TRUE);
  QTextBrowser* help = pt::HelpWindow();
  ASSERT_NE(help, nullptr);
  // A small window makes the page longer than the view. If everything fitted, the scroll bar could
  // not leave 0 and the check for a position above 0 would fail.
  help->resize(500, 300);
  QCoreApplication::processEvents();

  help->scrollToAnchor("support");  // the reader has gone to the end
  QCoreApplication::processEvents();
  // Proves the page really has scrolled, so that finding 0 after the second call shows a return to
  // the top.
  ASSERT_GT(help->verticalScrollBar()->value(), 0);

  ASSERT_EQ(WinHelp(nullptr, "tgwhlpu.hlp", HELP_CONTENTS, 0), TRUE);
  EXPECT_EQ(pt::HelpWindow(), help);
  EXPECT_EQ(help->verticalScrollBar()->value(), 0);
  EXPECT_EQ(help->documentTitle(), "Tanglewisp Help");
}

TEST_F(WinHelpTest, QuitClosesTheHelpWindow) {
  ASSERT_TRUE(QDir::setCurrent(kDataDir));
  ASSERT_EQ(WinHelp(nullptr, "tgwhlpu.hlp", HELP_CONTENTS, 0), TRUE);
  ASSERT_NE(pt::HelpWindow(), nullptr);

  EXPECT_EQ(WinHelp(nullptr, "tgwhlpu.hlp", HELP_QUIT, 0), TRUE);
  EXPECT_EQ(pt::HelpWindow(), nullptr);
  const auto calls = pt::RecordOf(pt::CallKind::Help);
  // The opening call and the quit are both recorded, in order, so calls[1] is the quit. The one in
  // TearDown comes later.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].flags, HELP_QUIT);
  EXPECT_TRUE(boxes_.empty());
}

// A help file that cannot be shown: missing, a folder of that name, or a file
// the user may not read.
enum class Fault { Missing, Folder, Unreadable };

class HelpFileFault : public WinHelpTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(HelpFileFault, SaysSoInOneBoxAndReturns) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  switch (GetParam()) {
    case Fault::Missing:
      break;
    case Fault::Folder:
      // The name exists here, so a mere test for existence would not catch this fault.
      ASSERT_TRUE(QDir(dir.path()).mkdir("tgwhlpu.hlp"));
      break;
    case Fault::Unreadable: {
      // Permission bits do not stop the superuser from reading, so mode 0 would not produce the
      // fault.
      if (geteuid() == 0) GTEST_SKIP() << "the superuser reads every file";
      QFile file(dir.filePath("tgwhlpu.hlp"));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("<html><title>x</title></html>");
      file.close();
      // Mode 0 takes reading away from the owner too, and is set only after the content is written
      // and closed. The file can still be deleted with its directory, because that depends on the
      // directory's permissions.
      ASSERT_EQ(chmod(QFile::encodeName(file.fileName()).constData(), 0), 0);
      break;
    }
  }
  ASSERT_TRUE(QDir::setCurrent(dir.path()));

  EXPECT_EQ(WinHelp(FakeOwner(), "tgwhlpu.hlp", HELP_CONTENTS, 0), FALSE);

  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].owner, FakeOwner());
  EXPECT_EQ(boxes_[0].caption, "Message");
  // Only the file name is required in the text; the wording is left free and is printed on
  // failure.
  EXPECT_NE(boxes_[0].text.find("tgwhlpu.hlp"), std::string::npos) << boxes_[0].text;
  const auto recorded = pt::RecordOf(pt::CallKind::MessageBox);
  ASSERT_EQ(recorded.size(), 1u);
  EXPECT_EQ(recorded[0].caption, "Message");
  // A call that fails is recorded as well.
  EXPECT_EQ(pt::RecordOf(pt::CallKind::Help).size(), 1u);
  EXPECT_EQ(pt::HelpWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Faults, HelpFileFault,
                         ::testing::Values(Fault::Missing, Fault::Folder, Fault::Unreadable),
                         [](const auto& info) {
                           // The returned string ends the test's name, as in
                           // Faults/HelpFileFault.SaysSoInOneBoxAndReturns/Missing.
                           switch (info.param) {
                             case Fault::Missing:
                               return std::string("Missing");
                             case Fault::Folder:
                               return std::string("Folder");
                             default:
                               return std::string("Unreadable");
                           }
                         });

// A help window that is open keeps showing the good file when a later call
// names one that is missing.
TEST_F(WinHelpTest, AMissingFileLeavesAnOpenHelpWindowAlone) {
  ASSERT_TRUE(QDir::setCurrent(kDataDir));
  ASSERT_EQ(WinHelp(nullptr, "tgwhlpu.hlp", HELP_CONTENTS, 0), TRUE);
  QTextBrowser* help = pt::HelpWindow();
  ASSERT_NE(help, nullptr);
  // A copy taken before the failing call, to compare with the window's source after it.
  const QUrl shown = help->source();

  EXPECT_EQ(WinHelp(nullptr, "nosuchhelp.hlp", HELP_CONTENTS, 0), FALSE);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].text.find("nosuchhelp.hlp"), std::string::npos);
  EXPECT_EQ(pt::HelpWindow(), help);
  EXPECT_EQ(help->source(), shown);
}

// The help file itself: every link of its contents leads to an anchor of the
// file, and it covers what a player can choose.
TEST(HelpFile, EveryLinkHasItsAnchor) {
  QFile file(kDataDir + "/tgwhlpu.hlp");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QString html = QString::fromUtf8(file.readAll());
  std::set<QString> anchors;
  // The re delimiter is needed because the pattern itself contains a parenthesis followed by a
  // quote, which would end a plain raw string. Only anchors spelled exactly this way are
  // collected.
  for (const auto& m : QRegularExpression(R"re(<a name="([^"]+)")re").globalMatch(html))
    anchors.insert(m.captured(1));
  int links = 0;
  // Takes links within the file only: href="#support" yields support, while a link without the #
  // is not matched.
  for (const auto& m : QRegularExpression(R"re(href="#([^"]+)")re").globalMatch(html)) {
    ++links;
    EXPECT_TRUE(anchors.count(m.captured(1))) << "no anchor " << m.captured(1).toStdString();
  }
  // With no links found the loop would check nothing and the test would pass emptily.
  EXPECT_GT(links, 0);
  EXPECT_TRUE(anchors.count("contents"));
  // The contents anchor must come before the first link in the file.
  EXPECT_LT(html.indexOf(R"(<a name="contents">)"), html.indexOf(R"(href="#)"));
}

TEST(HelpFile, TellsOfEveryMenuItemAndTool) {
  QTextDocument document;
  QFile file(kDataDir + "/tgwhlpu.hlp");
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray raw = file.readAll();
  // Going through a document strips the tags, so the words are sought in the text a reader sees
  // and not in the markup.
  document.setHtml(QString::fromUtf8(raw));
  const QString text = document.toPlainText();
  for (const char* needle : {"Next",
                             "Prev",
                             "Exit",
                             "Border",
                             "Solve",
                             "Initial",
                             "Group Move",
                             "Contents",
                             "Support",
                             "Ombudsman",
                             "About The Game",
                             "2098",
                             ".gdb",
                             "tgwsets.gdb",
                             "tgwsend",
                             "tgwset build",
                             "tgwset check",
                             "tgwset dump",
                             "tgwset render",
                             "2000 pixels",
                             "clockwise",
                             "counter-clockwise",
                             "No More Game available"}) {
    EXPECT_NE(text.indexOf(QString::fromUtf8(needle)), -1) << needle;
  }
  // Each editing command has its row in the section on editing.
  const QString html = QString::fromUtf8(raw);
  const qsizetype from = html.indexOf(R"(<a name="editing">)");
  const qsizetype to = html.indexOf(R"(<a name="sending">)");
  // A missing "sending" anchor gives -1 and stops the test here, as does one placed before the
  // editing section; the slice below would then not be that section.
  ASSERT_LT(from, to);
  const QString editing = html.mid(from, to - from);
  for (int command : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 24}) {
    // The search uses the raw HTML with the whole first cell, so command 1 is not mistaken for 10,
    // 11 or 12, nor for a number elsewhere in the section.
    EXPECT_NE(editing.indexOf(QString("<tr><td>%1</td>").arg(command)), -1) << "editing command " << command;
  }
}

}  // namespace
