// SPDX-License-Identifier: MIT
// The logo dialog: its procedure's messages on their own, then the real
// dialog run by DialogBox from the "Logo" template, and the start-up of the
// main window that shows it, with the committed bitmaps in the working
// folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "app/winmain.h"
#include "logo/dib.h"
#include "logo/logo.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace {

namespace pt = platform::testing;

// Bare names, resolved against the working folder, so a bitmap is missing to the procedure until
// Place has copied it there.
const char* const kTitle = "tgwpriml.bmp";
const char* const kEmblem = "tgwasp.bmp";

// Starts from the source tree rather than the working folder, because SetUp has already moved the
// latter to an empty temporary one.
QString Committed(const char* name) {
  return QString::fromUtf8(TGW_SOURCE_DIR) + "/data/" + name;
}

// Counts the pixels of a bitmap that the capture does not show at (left, top).
int Mismatches(const pt::Image& capture, const QImage& bitmap, int left, int top) {
  int wrong = 0;
  // Alpha is forced to opaque on the bitmap's side, so only its colours decide. With left 285 and
  // top 75, bitmap pixel (3, 4) is compared with capture pixel (288, 79).
  for (int y = 0; y < bitmap.height(); ++y)
    for (int x = 0; x < bitmap.width(); ++x)
      if (capture.At(left + x, top + y) != (bitmap.pixel(x, y) | 0xFF000000u)) ++wrong;
  return wrong;
}

LRESULT OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, message, wParam, lParam);
}

// One message box as it was asked for, kept so that a test can check it after the dialog is gone.
struct Box {
  HWND owner;
  std::string text;
  std::string caption;
  UINT type;
  // Sampled while the box is being answered; asking later would miss whether the owner had
  // appeared yet.
  bool ownerVisible;
};

// Gives each test an empty working folder, a recorder in place of real message boxes, and a
// cleanup that works even when a test stops halfway. The procedure keeps its bitmaps in the
// globals logoDib1 and logoDib2, so whatever one test leaves there would be seen by the next.
class LogoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(folder_.path().toStdString());
    pt::SetMessageBoxAnswer(
        [this](HWND owner, const std::string& text, const std::string& caption, UINT type) {
          // The lambda holds this fixture's address, which is why TearDown has to take it out
          // before the fixture is destroyed.
          boxes_.push_back({owner, text, caption, type, IsWindowVisible(owner) != FALSE});
          return IDOK;
        });
    pt::ClearRecord();
  }

  void TearDown() override {
    // Both are null after a normal WM_DESTROY; they are still set only when a test ended between
    // loading and closing.
    if (logoDib1) FreeDib(logoDib1);
    if (logoDib2) FreeDib(logoDib2);
    logoDib1 = logoDib2 = nullptr;
    // The hooks capture locals of the test body by reference, and those are gone by now.
    pt::SetDialogHook(nullptr);
    pt::SetMessageBoxAnswer(nullptr);
    pt::ResetWindows();
    pt::ClearRecord();
    // Must happen here, before folder_ is destroyed and removes the directory the process would
    // otherwise still be in.
    std::filesystem::current_path(previous_);
  }

  // QFile::copy does not overwrite, so a name can be placed again only after its file is removed.
  // A failed assertion returns from Place alone and the calling test goes on.
  static void Place(const char* name) { ASSERT_TRUE(QFile::copy(Committed(name), name)) << name; }

  // The window is created without WS_VISIBLE and stays hidden. It serves both as the dialog's
  // owner and as a plain window to hand to the procedure directly.
  HWND Owner() {
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = "logoowner";
    RegisterClass(&wc);
    return CreateWindow("logoowner", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr, nullptr,
                        nullptr);
  }

  std::vector<Box> BoxesSaying(const std::string& text) const {
    std::vector<Box> found;
    for (const Box& box : boxes_)
      if (box.text == text) found.push_back(box);
    return found;
  }

  QTemporaryDir folder_;
  std::filesystem::path previous_;
  std::vector<Box> boxes_;
};

// ---- The procedure on its own ---------------------------------------------

TEST_F(LogoTest, OpeningLoadsBothBitmapsAndClosingFreesThem) {
  Place(kTitle);
  Place(kEmblem);
  HWND owner = Owner();
  EXPECT_EQ(TGWLOGOPROC(owner, WM_INITDIALOG, 0, 0), TRUE);
  ASSERT_NE(logoDib1, nullptr);
  ASSERT_NE(logoDib2, nullptr);
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(DibWidth(logoDib1), 280);
  EXPECT_EQ(DibHeight(logoDib1), 150);
  EXPECT_EQ(DibWidth(logoDib2), 64);
  EXPECT_EQ(DibHeight(logoDib2), 64);
  // The addresses are copied first because WM_DESTROY nulls the globals; GlobalHandle finding no
  // block for them then shows the memory was really released.
  BYTE* first = logoDib1;
  BYTE* second = logoDib2;
  EXPECT_EQ(TGWLOGOPROC(owner, WM_DESTROY, 0, 0), FALSE);
  EXPECT_EQ(logoDib1, nullptr);
  EXPECT_EQ(logoDib2, nullptr);
  EXPECT_EQ(GlobalHandle(first), nullptr);
  EXPECT_EQ(GlobalHandle(second), nullptr);
}

// The first case lacks only the emblem and expects no box; the last has a title file that exists
// but holds text, which counts as a failure to open just like a missing one.
TEST_F(LogoTest, OnlyAMissingFirstBitmapIsReported) {
  struct Case {
    bool title, emblem, titleIsText;
    std::size_t boxes;
  };
  HWND owner = Owner();
  for (const Case& c : {Case{true, false, false, 0}, Case{false, true, false, 1},
                        Case{false, false, false, 1}, Case{false, true, true, 1}}) {
    // Clears what the previous case left, since Place cannot copy over an existing file.
    QFile::remove(kTitle);
    QFile::remove(kEmblem);
    if (c.title) Place(kTitle);
    if (c.emblem) Place(kEmblem);
    if (c.titleIsText) {
      QFile text(kTitle);
      ASSERT_TRUE(text.open(QIODevice::WriteOnly));
      text.write("not a bitmap\n");
    }
    boxes_.clear();
    EXPECT_EQ(TGWLOGOPROC(owner, WM_INITDIALOG, 0, 0), TRUE);
    EXPECT_EQ(logoDib1 != nullptr, c.title);
    EXPECT_EQ(logoDib2 != nullptr, c.emblem);
    ASSERT_EQ(boxes_.size(), c.boxes);
    if (c.boxes) {
      EXPECT_EQ(boxes_[0].text, "Could not open DIB file");
      EXPECT_EQ(boxes_[0].caption, "Message");
      EXPECT_EQ(boxes_[0].type, 0x30u);
      EXPECT_EQ(boxes_[0].owner, owner);
    }
    // Frees this case's bitmaps, so that the next case's null checks do not see pointers from this
    // one.
    TGWLOGOPROC(owner, WM_DESTROY, 0, 0);
  }
}

TEST_F(LogoTest, CloseRequestShowsItsBoxAndIsLeftToTheDefault) {
  HWND owner = Owner();
  EXPECT_EQ(TGWLOGOPROC(owner, WM_CLOSE, 0, 0), FALSE);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0].text, " at the close ");
  EXPECT_EQ(boxes_[0].type, static_cast<UINT>(MB_OK));
  EXPECT_FALSE(boxes_[0].caption.empty());
  EXPECT_EQ(boxes_[0].owner, owner);
}

TEST_F(LogoTest, CommandsAreAnsweredAndOtherMessagesLeftAlone) {
  HWND owner = Owner();
  // Id 0 is left out: it belongs to the Continue button, which the tests of the real dialog click.
  for (WPARAM id : {WPARAM{1}, WPARAM{IDCANCEL}, WPARAM{13}, WPARAM{0xFFFF}})
    EXPECT_EQ(TGWLOGOPROC(owner, WM_COMMAND, id, 0), TRUE) << id;
  for (UINT message : {WM_NULL, WM_KEYDOWN, WM_CHAR, WM_LBUTTONDOWN, WM_SIZE, WM_MOUSEMOVE})
    EXPECT_EQ(TGWLOGOPROC(owner, message, VK_ESCAPE, 0), FALSE) << message;
  EXPECT_TRUE(boxes_.empty());
}

// ---- The dialog --------------------------------------------------------------

void ClickContinue(HWND dialog) {
  // Continue has control id 0, so the lookup relies on no other control being found under that id.
  HWND button = GetDlgItem(dialog, 0);
  ASSERT_NE(button, nullptr);
  auto* widget = qobject_cast<QPushButton*>(button->frame);
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->text(), "Continue");
  QTest::mouseClick(widget, Qt::LeftButton);
  pt::PumpMessages();
}

TEST_F(LogoTest, DialogShowsBothBitmapsAtTheirPlaces) {
  Place(kTitle);
  Place(kEmblem);
  const QImage title = QImage(kTitle).convertToFormat(QImage::Format_RGB32);
  const QImage emblem = QImage(kEmblem).convertToFormat(QImage::Format_RGB32);
  pt::Image capture;
  // The hook runs while DialogBox is still waiting, so it has to end with ClickContinue or the
  // call would not return.
  pt::SetDialogHook([&](HWND dialog) {
    capture = pt::CaptureClient(dialog);
    ClickContinue(dialog);
  });
  EXPECT_EQ(DialogBox(nullptr, "Logo", Owner(), TGWLOGOPROC), 0);
  // Asserted before comparing, so that the emblem's columns, 285 to 348 for a width of 64, lie
  // inside the capture.
  ASSERT_GE(capture.width, 285 + emblem.width()) << "the emblem does not fit the dialog";
  ASSERT_GE(capture.height, title.height());
  EXPECT_EQ(Mismatches(capture, title, 0, 0), 0);
  EXPECT_EQ(Mismatches(capture, emblem, 285, 75), 0);
  // Between them, the dialog's own background.
  EXPECT_EQ(capture.At(282, 10), 0xFFFFFFFFu);
  // Right of the title, which ends at column 279, and above the emblem, which starts at row 75.
  EXPECT_EQ(capture.At(300, 20), 0xFFFFFFFFu);
  EXPECT_TRUE(boxes_.empty());
}

TEST_F(LogoTest, OnlyContinueEndsTheDialogAndTheBitmapsGoWithIt) {
  Place(kTitle);
  Place(kEmblem);
  BYTE* first = nullptr;
  BYTE* second = nullptr;
  HWND shown = nullptr;
  pt::SetDialogHook([&](HWND dialog) {
    // Noted while the dialog is up, as the globals are null again once DialogBox returns.
    shown = dialog;
    first = logoDib1;
    second = logoDib2;
    QWidget* focus = GetDlgItem(dialog, 0)->frame;

    QTest::keyClick(focus, Qt::Key_Escape);
    pt::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(dialog)) << "Escape ended the dialog";

    dialog->frame->close();  // as the window manager asks
    pt::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(dialog)) << "a close request ended the dialog";
    ASSERT_EQ(BoxesSaying(" at the close ").size(), 1u);
    EXPECT_EQ(BoxesSaying(" at the close ")[0].owner, dialog);

    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    pt::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(dialog)) << "command 1 ended the dialog";
    // An unchanged address shows that the refused ways out neither freed nor reloaded the bitmap.
    EXPECT_EQ(logoDib1, first);

    ClickContinue(dialog);
  });
  EXPECT_EQ(DialogBox(nullptr, "Logo", Owner(), TGWLOGOPROC), 0);
  ASSERT_NE(shown, nullptr);
  // Without these two checks, a hook that saw no bitmaps would let the GlobalHandle checks below
  // pass on null.
  EXPECT_NE(first, nullptr);
  EXPECT_NE(second, nullptr);
  EXPECT_FALSE(IsWindow(shown));
  EXPECT_EQ(logoDib1, nullptr);
  EXPECT_EQ(logoDib2, nullptr);
  EXPECT_EQ(GlobalHandle(first), nullptr);
  EXPECT_EQ(GlobalHandle(second), nullptr);
}

TEST_F(LogoTest, RepaintsComeFromMemoryNotTheFiles) {
  Place(kTitle);
  Place(kEmblem);
  pt::Image before, after;
  pt::SetDialogHook([&](HWND dialog) {
    before = pt::CaptureClient(dialog);
    // With the files gone, the second capture can match only if painting uses the loaded copies.
    ASSERT_TRUE(QFile::remove(kTitle));
    ASSERT_TRUE(QFile::remove(kEmblem));
    InvalidateRect(dialog, nullptr, TRUE);
    pt::PumpMessages();
    after = pt::CaptureClient(dialog);
    ClickContinue(dialog);
  });
  DialogBox(nullptr, "Logo", Owner(), TGWLOGOPROC);
  // Guards the last comparison: two captures that were never taken would also be equal.
  ASSERT_GT(before.width, 0);
  // Compared with the committed picture, because the working copy was removed inside the hook.
  EXPECT_EQ(Mismatches(before, QImage(Committed(kTitle)).convertToFormat(QImage::Format_RGB32), 0, 0), 0);
  EXPECT_EQ(before.pixels, after.pixels);
}

// ---- Start-up ------------------------------------------------------------------

// Creating the main window runs the logo dialog as its last step: the main
// window stays hidden throughout, a missing title picture is reported before
// the dialog appears, and the bitmaps are gone when creation returns.
TEST_F(LogoTest, StartUpShowsTheLogoBeforeTheMainWindow) {
  Place(kEmblem);  // the title picture is missing
  const QImage emblem = QImage(kEmblem).convertToFormat(QImage::Format_RGB32);
  HWND dialogShown = nullptr;
  bool mainHidden = false;
  BYTE* emblemDib = nullptr;
  pt::Image capture;
  pt::SetDialogHook([&](HWND dialog) {
    dialogShown = dialog;
    // Stays false when the dialog has no parent, so the later check also proves that the main
    // window owns it.
    mainHidden = dialog->parent && !IsWindowVisible(dialog->parent);
    emblemDib = logoDib2;
    capture = pt::CaptureClient(dialog);
    // Neither Escape nor the close request may end the dialog at start-up either; the single " at
    // the close " box counted below comes from the close request.
    QTest::keyClick(GetDlgItem(dialog, 0)->frame, Qt::Key_Escape);
    dialog->frame->close();
    pt::PumpMessages();
    EXPECT_TRUE(IsWindowVisible(dialog));
    ClickContinue(dialog);
  });
  appInstance = nullptr;
  RegisterMainClass(appInstance);
  // The hook above runs inside this call, which returns only after Continue has been clicked.
  HWND main = CreateMainWindow(appInstance);
  ASSERT_NE(main, nullptr);
  ASSERT_NE(dialogShown, nullptr) << "no logo dialog at start-up";
  EXPECT_TRUE(mainHidden);
  EXPECT_FALSE(IsWindowVisible(main));
  EXPECT_FALSE(IsWindow(dialogShown));

  const auto missing = BoxesSaying("Could not open DIB file");
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].owner, dialogShown);
  EXPECT_FALSE(missing[0].ownerVisible) << "the box came after the dialog appeared";
  EXPECT_EQ(BoxesSaying(" at the close ").size(), 1u);

  ASSERT_GE(capture.width, 285 + emblem.width());
  EXPECT_EQ(Mismatches(capture, emblem, 285, 75), 0);
  // This point lies within the 280 by 150 area that the title picture would have covered.
  EXPECT_EQ(capture.At(10, 10), 0xFFFFFFFFu) << "no title picture, so the background";
  EXPECT_NE(emblemDib, nullptr);
  EXPECT_EQ(GlobalHandle(emblemDib), nullptr) << "the emblem outlived the dialog";
  EXPECT_EQ(logoDib1, nullptr);
  EXPECT_EQ(logoDib2, nullptr);
}

}  // namespace
