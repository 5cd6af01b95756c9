// Message boxes, beeps and the program's resources.
#include <strings.h>
#include <QApplication>
#include <QMessageBox>

#include "platform/internal.h"

namespace platform {

namespace {

testing::MessageBoxAnswer& BoxAnswer() {
  static testing::MessageBoxAnswer answer;
  return answer;
}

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

const void* FindResource(int type, const char* name) {
  if (!name) return nullptr;
  for (const RESOURCE* entry = programResources; entry->type != 0; ++entry) {
    if (entry->type == type && strcasecmp(entry->name, name) == 0) return entry->data;
  }
  return nullptr;
}

namespace testing {

void SetMessageBoxAnswer(MessageBoxAnswer answer) {
  BoxAnswer() = std::move(answer);
}

}  // namespace testing

}  // namespace platform

using namespace platform;

int MessageBox(HWND owner, const char* text, const char* caption, UINT type) {
  const std::string boxText = text ? text : "";
  const std::string boxCaption = caption ? caption : "Error";
  Record({testing::CallKind::MessageBox, owner, 0, type, boxText, boxCaption});
  if (BoxAnswer()) return BoxAnswer()(owner, boxText, boxCaption, type);
  QMessageBox box(IconOf(type), QString::fromLocal8Bit(boxCaption.c_str()),
                  QString::fromLocal8Bit(boxText.c_str()), QMessageBox::Ok, DialogParent(owner));
  box.exec();
  return IDOK;
}

void MessageBeep(UINT type) {
  Record({testing::CallKind::Beep, nullptr, 0, type});
  QApplication::beep();
}

const char* const IDC_ARROW = "#32512";

HICON LoadIcon(HINSTANCE, const char* name) {
  auto* image = static_cast<const ICONIMAGE*>(FindResource(RT_ICON, name));
  if (!image) return nullptr;
  // An icon is loaded once and lives as long as the program, as resources do.
  static std::map<const ICONIMAGE*, std::unique_ptr<HICON__>> loaded;
  std::unique_ptr<HICON__>& icon = loaded[image];
  if (!icon) {
    icon = std::make_unique<HICON__>();
    icon->image = QImage(reinterpret_cast<const uchar*>(image->pixels), image->width, image->height,
                         image->width * 4, QImage::Format_ARGB32)
                      .copy();
  }
  return icon.get();
}

HCURSOR LoadCursor(HINSTANCE, const char* name) {
  static HCURSOR__ arrow{Qt::ArrowCursor};
  return name == IDC_ARROW ? &arrow : nullptr;
}

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) {
  return proc;
}
