/*
 * Implements the window's side of the transfer engine. The constructor gathers the workspace's
 * objects and the window's message target into TransferObjects, builds the user-interface editor
 * and the engine, and routes the window's Read Radio, Write Radio and message hooks to the engine.
 * Each TransferHost method forwards to the window or its ConfigDocument, so the engine only
 * reaches the window through this object. The destructor removes the hooks, which capture this,
 * before the engine and the editor are destroyed.
 */
#include "shell/ui/MainWindowTransfer.h"

#include <QCursor>
#include <QGuiApplication>

#include "image/EEPROM.h"
#include "link/AppLayer.h"
#include "link/Radio.h"
#include "link/SerialPort.h"
#include "shell/ConfigDocument.h"
#include "shell/EditorContexts.h"
#include "shell/Workspace.h"
#include "shell/ui/MainWindow.h"

namespace shell {

MainWindowTransfer::MainWindowTransfer(TfrmMain& window, const TransferDialogs& dialogs) : window_(window) {
  const Workspace& work = window.Work();
  // Every workspace accessor is dereferenced here, so none of them may be null when this object is
  // made.
  const TransferObjects objects{*work.Image(),          *work.Port(),     *work.Radio(),      *work.ConfigRadio(),
                                *work.ConnectedRadio(), *work.AppLayer(), *work.AbortEvent(), window.MessageTarget()};
  editors::UserInterfaceContext context;
  context.image = work.Image();
  context.msmDatabase = &work.AppLayer()->WorkingDatabase;
  // The window's state is handed over as a callable that asks the window each time it is called,
  // not as a value copied now.
  FillEditorContext([&window] { return window.State(); }, context);
  userInterface_ = std::make_unique<editors::UserInterfaceEditor>(std::move(context));
  // userInterface_ is declared before engine_, so the editor is built first and destroyed last and
  // outlives the engine that holds its pointer.
  engine_ = std::make_unique<TransferEngine>(objects, dialogs, *this, window.Session());
  engine_->SetUserInterfaceEditor(userInterface_.get());
  TransferHooks hooks;
  // The hooks capture this, so they are valid only while this object lives; the destructor
  // replaces them.
  hooks.readRadio = [this] { engine_->btnReadRadio_Click(); };
  hooks.writeRadio = [this] { engine_->WriteRadio(); };
  hooks.onMessage = [this](const platform::Message& message) { engine_->Dispatch(message); };
  window_.SetTransferHooks(std::move(hooks));
}

// Empty hooks stop the window from calling into an engine that is about to be destroyed.
MainWindowTransfer::~MainWindowTransfer() { window_.SetTransferHooks({}); }

const RegistrySettings& MainWindowTransfer::Settings() const { return window_.Settings; }
void MainWindowTransfer::SetPanelText(radiolink::SessionPanel panel, const std::string& text) {
  window_.SetPanelText(ToStatusPanel(panel), text);
}
void MainWindowTransfer::UpdateControlsByFeatures() { window_.UpdateControlsByFeatures(); }
DataState MainWindowTransfer::DataState() const { return window_.CurrentDataState(); }
void MainWindowTransfer::SetDataState(DataEvent event) { window_.SetDataState(event); }
void MainWindowTransfer::UpdateModelCaption() { window_.UpdateModelCaption(); }
void MainWindowTransfer::Repaint() { window_.repaint(); }

void MainWindowTransfer::ClearCurrentFileName() {
  window_.Document().SetCurrentFileName("");
  // Raising CaptionOnly after the name is cleared lets the window show the now unnamed document.
  window_.SetDataState(DataEvent::CaptionOnly);
}

void MainWindowTransfer::SetSuggestedFileName(const std::string& text) {
  window_.Document().SetSuggestedFileName(text);
}
bool MainWindowTransfer::ProtectUserStorage() const { return window_.Document().ProtectUserStorage; }
bool MainWindowTransfer::UserStorageChanged() const { return window_.Document().UserStorageChanged; }
void MainWindowTransfer::ClearUserStorageChanged() { window_.Document().UserStorageChanged = false; }

// QGuiApplication keeps a stack of override cursors, so each SetBusy(true) needs exactly one
// SetBusy(false); an unmatched call leaves the wait cursor up or removes a cursor set elsewhere.
void MainWindowTransfer::SetBusy(bool busy) {
  if (busy) {
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
  } else {
    QGuiApplication::restoreOverrideCursor();
  }
}

}  // namespace shell
