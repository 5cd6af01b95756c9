// SPDX-License-Identifier: MIT
// Message boxes and beeps.
#include <QApplication>
#include <QMessageBox>

#include "platform/state.h"

namespace platform {

namespace {

// The mask drops the button and other bits of type; an icon not listed here shows none.
QMessageBox::Icon IconOf(UINT type) {
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONINFORMATION:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

namespace testing {

// An empty answer brings the real box back, since MessageBox tests whether one is set.
void SetMessageBoxAnswer(MessageBoxAnswer answer) {
  State().tests.boxAnswer = std::move(answer);
}

}  // namespace testing

}  // namespace platform

using namespace platform;

// Null text becomes empty and a null caption "Error". The call is recorded before anything is
// answered, so a test sees it either way.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const std::string boxText = text ? text : "";
  const std::string boxCaption = caption ? caption : "Error";
  if ((type & MB_TYPEMASK) != MB_OK) ReportUnsupported("MessageBox", "buttons but OK; the answer is IDOK");
  Record({testing::CallKind::MessageBox, owner, 0, type, boxText, boxCaption});
  const testing::MessageBoxAnswer& answer = State().tests.boxAnswer;
  // A test's answer returns before any dialog is made, so nothing waits for a user.
  if (answer) return answer(owner, boxText, boxCaption, type);
  GiveBackPlugins();  // the icon may come from the desktop's icon theme
  QMessageBox box(IconOf(type), QString::fromLocal8Bit(boxCaption.c_str()),
                  QString::fromLocal8Bit(boxText.c_str()), QMessageBox::Ok, DialogParent(owner));
  box.exec();
  return IDOK;
}

// Recorded with its type, though the sound is the same for every type.
void MessageBeep(UINT type) {
  Record({testing::CallKind::Beep, nullptr, 0, type});
  QApplication::beep();
}
