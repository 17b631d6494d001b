/*
 * Shows the dialog layer's message boxes, text queries, file dialogs and print dialogs with Qt
 * widgets. Every request goes through OnGuiThread, which runs the dialog directly on the GUI
 * thread or blocks a worker thread until the GUI thread has run it. File dialogs take their
 * starting folder from folders_ and report the chosen path back to it. Open message boxes are
 * tracked in openBoxes_ so that CloseMessage can end the newest one.
 */
#include "platform/ui/QtDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QThread>
#include <functional>
#include <memory>

#include "platform/ui/DialogMapping.h"
#include "platform/ui/Latin1.h"

namespace platform {
namespace {

// Widgets may only be made on the GUI thread; a worker's prompt is handed
// over and the worker blocks until the user has answered.
template <typename Result>
Result OnGuiThread(const std::function<Result()>& show) {
  QCoreApplication* app = QCoreApplication::instance();
  // Without an application object, the dialog is shown on the calling thread.
  if (!app || QThread::currentThread() == app->thread()) return show();
  Result result{};
  // BlockingQueuedConnection makes the caller wait until the lambda has run on the application's
  // thread, so capturing result and show by reference stays valid.
  QMetaObject::invokeMethod(
      app, [&] { result = show(); }, Qt::BlockingQueuedConnection);
  return result;
}

// activeWindow may be null, in which case the dialog opens without a parent.
QWidget* DialogParent() { return QApplication::activeWindow(); }

QFileDialog* MakeFileDialog(const FileRequest& request, const std::string& folder, QFileDialog::AcceptMode mode) {
  auto* dialog =
      new QFileDialog(DialogParent(), FromLatin1(request.title), PathFromBytes(folder), ToQtFileFilter(request.filter));
  // Callers own the dialog through a unique_ptr, so Qt must not delete it when it closes.
  dialog->setAttribute(Qt::WA_DeleteOnClose, false);
  dialog->setAcceptMode(mode);
  dialog->setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  if (!request.defaultExt.empty()) dialog->setDefaultSuffix(FromLatin1(request.defaultExt));
  if (!request.defaultName.empty()) dialog->selectFile(PathFromBytes(request.defaultName));
  return dialog;
}

}  // namespace

struct QtDialogs::OpenBox {
  // closed marks a box that CloseMessage ended, as opposed to one the user answered.
  QMessageBox* box;
  bool closed = false;
};

QtDialogs::QtDialogs(std::string home) : folders_(home.empty() ? PathToBytes(QDir::homePath()) : std::move(home)) {}

DialogResult QtDialogs::Message(const MessageRequest& request) {
  return OnGuiThread<DialogResult>([&] {
    QMessageBox box(ToQtIcon(request.icon), FromLatin1(request.caption), FromLatin1(request.text),
                    ToQtButtons(request.buttons), DialogParent());
    box.setDefaultButton(ToQtDefaultButton(request.buttons, request.defaultButton));
    OpenBox open{&box};
    // exec runs a nested event loop, so further boxes can open above this one. The vector keeps
    // them in order, and this stack entry lives until exec returns.
    openBoxes_.push_back(&open);
    const int button = box.exec();
    std::erase(openBoxes_, &open);
    // A box closed from code reports None, whatever button its rejection would otherwise map to.
    if (open.closed) return DialogResult::None;
    return FromQtButton(static_cast<QMessageBox::StandardButton>(button));
  });
}

void QtDialogs::CloseMessage() {
  // The lambda returns a bool only because OnGuiThread needs a default-constructible result, and
  // the value is ignored. With no box open, nothing happens.
  OnGuiThread<bool>([this] {
    if (openBoxes_.empty()) return false;
    OpenBox* open = openBoxes_.back();
    open->closed = true;
    open->box->done(QDialog::Rejected);
    return true;
  });
}

std::optional<std::string> QtDialogs::Input(const InputRequest& request) {
  return OnGuiThread<std::optional<std::string>>([&]() -> std::optional<std::string> {
    bool ok = false;
    const QString text = QInputDialog::getText(DialogParent(), FromLatin1(request.caption), FromLatin1(request.prompt),
                                               QLineEdit::Normal, FromLatin1(request.value), &ok);
    // Cancel leaves ok false and gives nullopt; accepted text is stored as Latin-1.
    if (!ok) return std::nullopt;
    return ToLatin1(text);
  });
}

std::optional<std::string> QtDialogs::OpenFile(const FileRequest& request) {
  return OnGuiThread<std::optional<std::string>>([&]() -> std::optional<std::string> {
    std::unique_ptr<QFileDialog> dialog(
        MakeFileDialog(request, folders_.FolderFor(request.filter, request.initialDir), QFileDialog::AcceptOpen));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    std::string path = PathToBytes(dialog->selectedFiles().front());
    // A typed name without its extension opens the file that has it.
    const std::string withExt = WithDefaultExtension(path, request.defaultExt);
    if (!QFileInfo::exists(PathFromBytes(path)) && QFileInfo::exists(PathFromBytes(withExt))) path = withExt;
    // Only an accepted choice updates the remembered folder.
    folders_.Chose(request.filter, path);
    return path;
  });
}

std::optional<std::string> QtDialogs::SaveFile(const FileRequest& request) {
  return OnGuiThread<std::optional<std::string>>([&]() -> std::optional<std::string> {
    std::unique_ptr<QFileDialog> dialog(
        MakeFileDialog(request, folders_.FolderFor(request.filter, request.initialDir), QFileDialog::AcceptSave));
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) return std::nullopt;
    // Unlike OpenFile, this adds the extension whether or not such a file exists. For example,
    // "radio" with defaultExt "dat" is saved as "radio.dat".
    std::string path = WithDefaultExtension(PathToBytes(dialog->selectedFiles().front()), request.defaultExt);
    folders_.Chose(request.filter, path);
    return path;
  });
}

std::optional<PrintTarget> QtDialogs::Print(const PrintRequest& request) {
  return OnGuiThread<std::optional<PrintTarget>>([&]() -> std::optional<PrintTarget> {
    QPrinter printer;
    printer.setDocName(FromLatin1(request.title));
    QPrintDialog dialog(&printer, DialogParent());
    // Qt offers the job title (here a whole path) inside the current folder;
    // the dialog's file field gets a name that can be written instead.
    if (auto* file = dialog.findChild<QLineEdit*>(QStringLiteral("filename")))
      file->setText(PathFromBytes(folders_.PdfFileFor(request.title)));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    PrintTarget target;
    // A PDF job returns only its file and remembers that file's folder for the next PDF; any other
    // job returns only the printer's name.
    if (printer.outputFormat() == QPrinter::PdfFormat) {
      target.pdfFile = PathToBytes(printer.outputFileName());
      folders_.ChosePdf(target.pdfFile);
    } else {
      target.printerName = ToLatin1(printer.printerName());
    }
    return target;
  });
}

}  // namespace platform
