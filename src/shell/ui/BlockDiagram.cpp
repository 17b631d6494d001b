#include "shell/ui/BlockDiagram.h"

#include <QLabel>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "platform/ui/NamedWidget.h"

namespace shell {
namespace {

QWidget* MakeSheet(QWidget* parent, const char* sheetName, const char* pictureName) {
  auto* sheet = platform::Named(new QWidget(parent), sheetName);
  auto* layout = new QVBoxLayout(sheet);
  auto* picture = platform::Named(new QLabel(sheet), pictureName);
  picture->setScaledContents(true);
  picture->setMinimumSize(480, 320);
  layout->addWidget(picture);
  return sheet;
}

}  // namespace

TfrmBlockDiagram::TfrmBlockDiagram(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("frmBlockDiagram"));
  setWindowTitle(QStringLiteral("Block Diagram"));
  auto* layout = new QVBoxLayout(this);
  pages_ = new QTabWidget(this);
  pages_->setObjectName(QStringLiteral("pcDiagrams"));
  pages_->addTab(MakeSheet(pages_, "tsRxTapOut", "imgRxTapOut"), QStringLiteral("Rx Tap-out block diagram"));
  pages_->addTab(MakeSheet(pages_, "tsTxTapIn", "imgTxTapIn"), QStringLiteral("Tx Tap-in block diagram"));
  layout->addWidget(pages_);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfrmBlockDiagram::SelectDiagram(int kind) {
  pages_->tabBar()->hide();
  if (kind != kRxTapOut && kind != kTxTapIn) return;
  const int index = kind - 1;
  pages_->setCurrentIndex(index);
  setWindowTitle(pages_->tabText(index));
}

int TfrmBlockDiagram::ShowDiagram(int kind) {
  SelectDiagram(kind);
  return exec();
}

}  // namespace shell
