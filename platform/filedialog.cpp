// SPDX-License-Identifier: MIT
// The common open-file dialog on Qt's own file dialog: the filter pairs, the
// starting folder, "must exist", the prompt to create a missing file and the
// default extension of the OPENFILENAME record (a test answers it through
// filedialog_answers.cpp). The chosen path goes back whole or not at all: a
// path longer than the caller's buffer fails the dialog rather than reaching
// the caller cut short.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>
#include <cstring>

#include "platform/filedialog.h"

namespace platform {

namespace {

// The pairs of a Win16 filter list: description, pattern, ... ended by an
// empty text. Patterns are separated by ';' there and by spaces in Qt.
struct FilterPair {
  QString description;
  QString patterns;
};

std::vector<FilterPair> FilterPairs(const char* list) {
  std::vector<FilterPair> pairs;
  if (!list) return pairs;
  while (*list) {
    const char* description = list;
    list += std::strlen(list) + 1;
    if (!*list) break;  // a description without its pattern ends the list
    const char* pattern = list;
    list += std::strlen(list) + 1;
    QString patterns = QString::fromLocal8Bit(pattern);
    patterns.replace(';', ' ');
    pairs.push_back({QString::fromLocal8Bit(description), patterns.simplified()});
  }
  return pairs;
}

// Qt takes a filter's patterns from the last parentheses of its text; the
// description keeps its own and Qt is told to show only the description.
QString QtFilter(const FilterPair& pair) {
  return pair.description + " (" + pair.patterns + ")";
}

// A refusal the user reads before going on; tests see it in the record.
void Notice(QWidget* parent, const QString& text, testing::FileDialogSeen* seen) {
  seen->notices.push_back(text.toStdString());
  if (AnsweringFileDialog()) return;
  QMessageBox::warning(parent, parent ? parent->windowTitle() : QString(), text);
}

class OpenFileDialog : public QFileDialog {
 public:
  OpenFileDialog(QWidget* parent, DWORD flags, const QString& defaultExtension, testing::FileDialogSeen* seen)
      : QFileDialog(parent), flags_(flags), defaultExtension_(defaultExtension), seen_(seen) {}

  // The full path the user chose, once the dialog was accepted.
  const QString& Chosen() const { return chosen_; }

  // Open pressed (or Return): a folder is opened; a file name is checked as
  // the flags ask and, when it passes, ends the dialog.
  void accept() override {
    const QStringList files = selectedFiles();
    if (files.isEmpty()) return;
    QFileInfo info(files.first());
    if (info.isDir()) {  // Qt opens the folder
      QFileDialog::accept();
      return;
    }
    // A name without an extension gets the default one, unless a file of
    // that very name is there.
    if (!info.exists() && !defaultExtension_.isEmpty() && !info.fileName().contains('.')) {
      info = QFileInfo(info.filePath() + "." + defaultExtension_);
    }
    if (!info.exists()) {
      if (flags_ & OFN_FILEMUSTEXIST) {
        Refuse(info.fileName() + "\nFile not found.\nPlease verify the correct file name was given.");
        return;
      }
      if ((flags_ & (OFN_PATHMUSTEXIST | OFN_CREATEPROMPT)) && !info.dir().exists()) {
        Refuse(info.absolutePath() + "\nPath not found.\nPlease verify the correct path was given.");
        return;
      }
      if ((flags_ & OFN_CREATEPROMPT) &&
          !Ask(info.fileName() + "\nThis file does not exist.\nCreate the file?")) {
        return;
      }
    }
    chosen_ = info.absoluteFilePath();
    QDialog::accept();
  }

 private:
  void Refuse(const QString& text) { Notice(this, text, seen_); }

  bool Ask(const QString& text) {
    seen_->prompts.push_back(text.toStdString());
    if (AnsweringFileDialog()) {
      std::string answer;
      return TakeFileDialogAnswer(&answer) &&
             QString::fromStdString(answer).compare("yes", Qt::CaseInsensitive) == 0;
    }
    return QMessageBox::question(this, windowTitle(), text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
  }

  DWORD flags_;
  QString defaultExtension_;
  testing::FileDialogSeen* seen_;
  QString chosen_;
};

// The 1-based number of the filter the dialog shows, 0 when it has none.
// The filter's text is not a key: Qt shows it without its patterns.
int ShownFilter(const QFileDialog& dialog) {
  const auto* combo = dialog.findChild<QComboBox*>("fileTypeCombo");
  return combo && combo->count() > 0 ? combo->currentIndex() + 1 : 0;
}

// The offsets of the name and of its extension within path.
void SetOffsets(OPENFILENAME* ofn, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.rfind('.');
  ofn->nFileOffset = static_cast<UINT>(name);
  if (dot == std::string::npos || dot < name) {
    ofn->nFileExtension = static_cast<UINT>(path.size());
  } else if (dot + 1 == path.size()) {
    ofn->nFileExtension = 0;
  } else {
    ofn->nFileExtension = static_cast<UINT>(dot + 1);
  }
}

}  // namespace

}  // namespace platform

using namespace platform;

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile == 0) return FALSE;
  constexpr DWORD kFlags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST | OFN_CREATEPROMPT;
  if ((ofn->Flags & ~kFlags) || ofn->lpstrCustomFilter || ofn->lpfnHook || ofn->lpTemplateName)
    ReportUnsupported("GetOpenFileName", "a flag, custom filter, hook or template; it is ignored");

  const std::size_t slot = NoteFileDialogOpened();
  testing::FileDialogSeen seen;

  const QString defaultExtension =
      ofn->lpstrDefExt ? QString::fromLocal8Bit(ofn->lpstrDefExt).remove(QChar('.')) : QString();
  OpenFileDialog dialog(DialogParent(ofn->hwndOwner), ofn->Flags, defaultExtension, &seen);
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setOption(QFileDialog::HideNameFilterDetails);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(ofn->Flags & OFN_FILEMUSTEXIST ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  // The detail view, wide enough for its name, size, type and date columns,
  // each as wide as what it shows once the folder is read.
  dialog.setViewMode(QFileDialog::Detail);
  dialog.resize(dialog.sizeHint().expandedTo(QSize(760, 460)));
  auto* view = dialog.findChild<QTreeView*>();
  if (auto* model = dialog.findChild<QFileSystemModel*>(); model && view)
    QObject::connect(model, &QFileSystemModel::directoryLoaded, view,
                     [view] { view->header()->resizeSections(QHeaderView::ResizeToContents); });
  dialog.setWindowModality(Qt::ApplicationModal);
  dialog.setWindowTitle(ofn->lpstrTitle ? QString::fromLocal8Bit(ofn->lpstrTitle) : QStringLiteral("Open"));
  dialog.setDirectory(ofn->lpstrInitialDir && *ofn->lpstrInitialDir
                          ? QString::fromLocal8Bit(ofn->lpstrInitialDir)
                          : QDir::currentPath());

  const std::vector<FilterPair> pairs = FilterPairs(ofn->lpstrFilter);
  QStringList filters;
  for (const FilterPair& pair : pairs) filters << QtFilter(pair);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // Index 0 names the custom filter, which the layer does not keep: the
    // first pair stands in for it.
    const int index = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= static_cast<DWORD>(filters.size())
                          ? static_cast<int>(ofn->nFilterIndex) - 1
                          : 0;
    dialog.selectNameFilter(filters[index]);
  }
  // A name the caller left in the buffer is where the dialog starts.
  if (ofn->lpstrFile[0] != '\0' && std::memchr(ofn->lpstrFile, '\0', ofn->nMaxFile)) {
    dialog.selectFile(QString::fromLocal8Bit(ofn->lpstrFile));
  }

  seen.title = dialog.windowTitle().toStdString();
  seen.directory = dialog.directory().absolutePath().toStdString();
  for (const FilterPair& pair : pairs)
    seen.filters.push_back({pair.description.toStdString(), pair.patterns.toStdString()});
  seen.filterIndex = ShownFilter(dialog);
  seen.mustExist = dialog.fileMode() == QFileDialog::ExistingFile;
  seen.createPrompt = (ofn->Flags & OFN_CREATEPROMPT) != 0;
  seen.defaultExtension = defaultExtension.toStdString();

  bool finished = false;
  bool quit = false;
  QObject::connect(&dialog, &QDialog::finished, [&finished] { finished = true; });
  dialog.open();
  // The program's messages go on while the dialog is up, as they would
  // under a modal dialog's own loop.
  while (!finished) {
    if (AnsweringFileDialog()) {
      QCoreApplication::processEvents();
      AnswerFileDialog(dialog);
      continue;
    }
    if (!RunOneMessage(true)) {
      quit = true;
      dialog.reject();
    }
  }

  std::string path;
  if (!quit && dialog.result() == QDialog::Accepted && !dialog.Chosen().isEmpty()) {
    path = QFile::encodeName(QDir::cleanPath(dialog.Chosen())).toStdString();
  }
  BOOL answer = FALSE;
  if (path.size() >= ofn->nMaxFile) {
    Notice(DialogParent(ofn->hwndOwner),
           QString::fromLocal8Bit(path.c_str()) + "\nThe path is too long for the program.", &seen);
  } else if (!path.empty()) {
    std::memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    SetOffsets(ofn, path);
    if (const int shown = ShownFilter(dialog); shown > 0) ofn->nFilterIndex = static_cast<DWORD>(shown);
    answer = TRUE;
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
      const std::string title = path.substr(ofn->nFileOffset);
      if (title.size() < ofn->nMaxFileTitle) {
        std::memcpy(ofn->lpstrFileTitle, title.c_str(), title.size() + 1);
      } else {
        answer = FALSE;  // never a title cut short either
      }
    }
  }
  // A cancel leaves the buffer as it was; a name that did not fit leaves it
  // empty, never holding part of the path.
  if (!answer && !path.empty()) {
    ofn->lpstrFile[0] = '\0';
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) ofn->lpstrFileTitle[0] = '\0';
  }
  seen.accepted = !path.empty();
  seen.chosen = answer ? path : std::string();
  NoteFileDialogSeen(slot, std::move(seen));
  return answer;
}
