// "AT Interface": the init string buttons and the NAC fields' hexadecimal
// twins.
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>
#include <tuple>

#include "editors/common/ui/ControlBinder.h"
#include "editors/settings/ui/RadioSettingsPageParts.h"
#include "editors/settings/ui/TfrmRadioSettings.h"
#include "link/ui/AtInitStringDialog.h"
#include "platform/Dialogs.h"

using namespace editors::settings_pages;
using platform::ToLatin1;

void TfrmRadioSettings::BuildAtExtras(QWidget* page) {
  auto* buttons = new QHBoxLayout;
  auto* build = AddButton(page, "btnBuildATInitString", "Build String");
  auto* validate = AddButton(page, "btnValidateATString", "Validate String");
  buttons->addWidget(build);
  buttons->addWidget(validate);
  buttons->addStretch();
  PageLayout(page)->insertLayout(1, buttons);
  connect(build, &QPushButton::clicked, this, &TfrmRadioSettings::btnBuildATInitStringClick);
  connect(validate, &QPushButton::clicked, this, &TfrmRadioSettings::btnValidateATStringClick);

  // Each NAC has a hexadecimal field beside its decimal one, after "0x".
  for (auto [decimal, hexName, target] : {std::tuple{"edtATtxNAC", "edtATtxNACHex", &edtATtxNACHex},
                                          std::tuple{"edtATrxNAC", "edtATrxNACHex", &edtATrxNACHex}}) {
    auto* field = page->findChild<QLineEdit*>(decimal);
    if (!field) continue;
    auto* grid = qobject_cast<QGridLayout*>(field->parentWidget()->layout());
    int index = grid->indexOf(field), row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    auto* hexLayout = new QHBoxLayout;
    hexLayout->addWidget(new QLabel("0x", field->parentWidget()));
    *target = Named(new QLineEdit(field->parentWidget()), hexName);
    hexLayout->addWidget(*target);
    grid->addLayout(hexLayout, row, 2);
  }
  connect(edtATtxNACHex, &QLineEdit::textEdited, this, &TfrmRadioSettings::edtATtxNACHexChange);
  connect(edtATrxNACHex, &QLineEdit::textEdited, this, &TfrmRadioSettings::edtATrxNACHexChange);
}

void TfrmRadioSettings::btnBuildATInitStringClick() {
  auto* edit = findChild<QLineEdit*>("cxMaskEdit_ATInitString");
  TfrmBuildATString builder(this);
  builder.SetInitString(ToLatin1(edit->text()));
  builder.exec();
  // Only a builder closed with its OK gives the page its string.
  if (builder.Accepted()) edit->setText(FromLatin1(builder.InitString()));
}

void TfrmRadioSettings::btnValidateATStringClick() {
  const std::string text = ToLatin1(findChild<QLineEdit*>("cxMaskEdit_ATInitString")->text());
  std::string message;
  if (!FromLatin1(text).trimmed().isEmpty()) {
    TfrmBuildATString builder(this);
    if (!builder.ValidateATString(text)) message = builder.GetValidationMessage();
  }
  if (!message.empty()) {
    platform::ShowMessage(message, "Radio Settings", platform::DialogIcon::Warning);
  } else {
    platform::ShowMessage("AT Init String is valid", "Radio Settings", platform::DialogIcon::Information);
  }
}

void TfrmRadioSettings::NacHexEdited(QLineEdit* hex, const char* decimalField) {
  auto* decimal = findChild<QLineEdit*>(decimalField);
  // The decimal field takes the number through the binder's road: the model
  // first, then every control refreshed; its own change signal stays quiet,
  // so the two fields do not set each other in a loop.
  const std::string decimalText = editors::NacDecimalText(ToLatin1(hex->text()));
  model_->Set(decimalField, decimalText);
  {
    const QSignalBlocker quiet(decimal);
    decimal->setText(FromLatin1(decimalText));
  }
  binder_->Refresh();
  RefreshExtras();
}

void TfrmRadioSettings::edtATtxNACHexChange() { NacHexEdited(edtATtxNACHex, "edtATtxNAC"); }

void TfrmRadioSettings::edtATrxNACHexChange() { NacHexEdited(edtATrxNACHex, "edtATrxNAC"); }
