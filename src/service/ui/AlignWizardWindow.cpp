/*
 * Builds the modulation wizard's dialog as three stacked pages (intro with the nominal deviation
 * choice, measurement step, apply) and drives it from a TfrmModulationAlignment. Each user action
 * goes to the wizard object, and Refresh then copies the wizard's view back into the widgets:
 * title, texts, button captions and the current page. The Next handler closes the dialog once the
 * wizard reports an Ok or Cancel outcome. However the dialog ends, done calls the wizard's
 * FormClose once per showing, and exec resets that guard before each run.
 */
#include "service/ui/AlignWizardWindow.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "platform/ui/NamedWidget.h"

namespace service {

namespace {

using platform::FromLatin1;
using platform::Named;
using platform::NamedButton;
using Page = TfrmModulationAlignment::Page;
using Outcome = TfrmModulationAlignment::Outcome;

}  // namespace

// Pages are added to pages_ in the order intro, step, apply, so their indices 0, 1 and 2 are what
// Refresh selects by casting the wizard's Page value to int.
AlignWizardWindow::AlignWizardWindow(TfrmModulationAlignment& wizard, QWidget* parent)
    : QDialog(parent), wizard_(wizard) {
  setObjectName(QStringLiteral("frmModulationAlignment"));
  pages_ = Named(new QStackedWidget(this), "PageControl");

  auto* intro = new QWidget(pages_);
  auto* introLayout = new QVBoxLayout(intro);
  introLayout->addWidget(new QLabel(QStringLiteral("Modulation Deviation Alignment"), intro));
  auto* memo = new QPlainTextEdit(intro);
  memo->setReadOnly(true);
  memo->setPlainText(QStringLiteral(
      "Follow these steps to correctly align your radio's modulation.\n\nYou will need to have a spectrum analyser or "
      "similar equipment \nconnected to your radio, and be able to measure modulation deviation."));
  introLayout->addWidget(memo);
  staticTextFreq_ = Named(new QLabel(intro), "StaticText_Freq");
  introLayout->addWidget(staticTextFreq_);
  auto* nominalBox = Named(new QGroupBox(QStringLiteral("Select Nominal Deviation"), intro), "rgNomDeviation");
  auto* nominalLayout = new QVBoxLayout(nominalBox);
  nominal_ = new QButtonGroup(nominalBox);
  const char* items[] = {"1.5 kHz", "3.0 kHz"};
  // The button ids are what SelectNominal receives: id 0 is 1.5 kHz and id 1 is 3.0 kHz.
  for (int i = 0; i < 2; ++i) {
    auto* item = new QRadioButton(FromLatin1(items[i]), nominalBox);
    nominal_->addButton(item, i);
    nominalLayout->addWidget(item);
  }
  // Checking from code does not emit idClicked, so the wizard only learns this default when exec
  // passes the checked id on.
  nominal_->button(0)->setChecked(true);
  connect(nominal_, &QButtonGroup::idClicked, this, [this](int id) { wizard_.SelectNominal(id); });
  introLayout->addWidget(nominalBox);
  pages_->addWidget(intro);

  auto* step = new QWidget(pages_);
  auto* stepLayout = new QVBoxLayout(step);
  labelSetAnalyser_ = Named(new QLabel(step), "Label_SetAnalyser");
  labelCodecStep_ = Named(new QLabel(step), "Label_CODECStep");
  labelCodecStep_->hide();
  measured_ = Named(new QLineEdit(QStringLiteral("1500"), step), "cxMaskEdit_MeasuredDev");
  // The validator admits zero to four digits, so the field holds an empty text or a number up to
  // 9999.
  measured_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), measured_));
  // Return or Enter in this field runs Next through eventFilter, which consumes the key so it is
  // not handled a second time.
  measured_->installEventFilter(this);
  stepLayout->addWidget(labelSetAnalyser_);
  stepLayout->addWidget(labelCodecStep_);
  stepLayout->addWidget(new QLabel(QStringLiteral("Enter measured deviation:"), step));
  auto* row = new QHBoxLayout;
  row->addWidget(measured_);
  row->addWidget(new QLabel(QStringLiteral("Hz"), step));
  stepLayout->addLayout(row);
  pages_->addWidget(step);

  auto* apply = new QWidget(pages_);
  auto* applyLayout = new QVBoxLayout(apply);
  applyLayout->addWidget(new QLabel(QStringLiteral("Ready to apply new modulation compensation value?"), apply));
  computed_ = Named(new QLineEdit(apply), "Edit_ComputedEEPROMValue");
  computed_->setReadOnly(true);
  computed_->hide();
  applyLayout->addWidget(computed_);
  pages_->addWidget(apply);

  lblClickNext_ = Named(new QLabel(this), "lblClickNext");
  next_ = NamedButton(this, "cxButton_Next", "Next");
  cancel_ = NamedButton(this, "cxButton_Cancel", "Cancel");
  connect(next_, &QPushButton::clicked, this, &AlignWizardWindow::cxButton_NextClick);
  // The wizard hears of the cancel first; done then runs FormClose through the closing_ guard.
  connect(cancel_, &QPushButton::clicked, this, [this] {
    wizard_.CancelClick();
    done(QDialog::Rejected);
  });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(pages_);
  layout->addWidget(lblClickNext_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
}

// Clearing closing_ lets done call FormClose again for this showing. checkedId is -1 only when no
// button is checked, and then id 0 is sent.
int AlignWizardWindow::exec() {
  closing_ = false;
  wizard_.SelectNominal(nominal_->checkedId() < 0 ? 0 : nominal_->checkedId());
  Refresh();
  next_->setFocus();
  return QDialog::exec();
}

void AlignWizardWindow::cxButton_NextClick() {
  // The page before the click tells whether Step was already showing. If Next leaves the wizard on
  // Step again, the text is selected so the next number typed replaces it; on first arrival the
  // field only gets focus.
  const Page before = wizard_.GetView().page;
  wizard_.NextClick(platform::ToLatin1(measured_->text()));
  // Widgets are refreshed before the outcome is checked, so they match the wizard's view even when
  // the dialog closes here.
  Refresh();
  if (wizard_.GetOutcome() == Outcome::Ok) {
    done(QDialog::Accepted);
    return;
  }
  if (wizard_.GetOutcome() == Outcome::Cancel) {
    done(QDialog::Rejected);
    return;
  }
  if (wizard_.GetView().page == Page::Step) {
    measured_->setFocus();
    if (before == Page::Step) measured_->selectAll();
  } else {
    next_->setFocus();
  }
}

void AlignWizardWindow::Refresh() {
  const auto& v = wizard_.GetView();
  setWindowTitle(FromLatin1(v.caption));
  staticTextFreq_->setText(FromLatin1(v.frequencyText));
  lblClickNext_->setText(FromLatin1(v.prompt));
  lblClickNext_->setVisible(v.promptVisible);
  next_->setText(FromLatin1(v.nextCaption));
  cancel_->setText(FromLatin1(v.cancelCaption));
  pages_->setCurrentIndex(static_cast<int>(v.page));
  labelSetAnalyser_->setText(FromLatin1(v.setAnalyser));
  labelCodecStep_->setText(FromLatin1(v.codecStep));
  // The measured field is overwritten from the view after each action, so it shows the wizard's
  // copy rather than the raw typed text.
  measured_->setText(FromLatin1(v.measured));
  computed_->setText(FromLatin1(v.computed));
}

bool AlignWizardWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == measured_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      cxButton_NextClick();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Escape, the title bar's close, Cancel and the Next outcomes all end here. The guard keeps
// FormClose to a single call even if done runs more than once.
void AlignWizardWindow::done(int result) {
  if (!closing_) {
    closing_ = true;
    wizard_.FormClose();
  }
  QDialog::done(result);
}

}  // namespace service
