/*
 * Builds the Radio Information dialog as a form of read-only, frameless line edits, one for each
 * kFields row, kept in fields_ under their object names. ShowModal posts FormShow with a zero
 * timer so that it runs inside the modal loop. FormShow blanks the fields, calls the gatherer, and
 * shows what the gatherer filled in. It then closes the dialog when the gatherer returns false.
 */
#include "service/ui/TfrmFirmware.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/NamedWidget.h"
#include "platform/ui/WindowFit.h"

namespace service {

namespace {

// `shown` sets the visibility of both the label and its edit; hidden rows still exist in fields_
// and can be filled.
struct FieldRow {
  const char* name;
  const char* label;
  bool shown;
};

// The fields in the window's order; the MSM firmware and wireless module
// fields are never filled, the product id and PCB revision are filled but
// kept hidden.
constexpr FieldRow kFields[] = {
    {"cxTextEdit_RadioTypeInfo", "Radio Type:", true},      {"cxTextEdit_SerialNumber", "Serial Number:", true},
    {"cxTextEdit_MACAddress", "MAC Address:", true},        {"cxTextEdit_FirmwareVer", "Firmware:", true},
    {"cxTextEdit_MSMFirmwareVer", "MSM Firmware:", false},  {"cxTextEdit_EEInfo", "EEPROM info:", true},
    {"cxTextEdit_WirelessInfo", "Wireless Module:", false}, {"cxTextEdit_LastRead", "Last Read:", true},
    {"cxTextEdit_LastWrite", "Last Write:", true},          {"cxTextEdit_ProductIDInfo", "Product ID:", false},
    {"cxTextEdit_PCBRevInfo", "PCB Rev.:", false},
};

}  // namespace

TfrmFirmware::TfrmFirmware(Gatherer gather, QWidget* parent) : QDialog(parent), gather_(std::move(gather)) {
  setObjectName(QStringLiteral("frmFirmware"));
  setWindowTitle(QStringLiteral("Radio Information"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  layout->addLayout(form);
  for (const FieldRow& row : kFields) {
    auto* edit = platform::Named(new QLineEdit(this), row.name);
    edit->setReadOnly(true);
    edit->setFrame(false);
    auto* label = new QLabel(platform::FromLatin1(row.label), this);
    form->addRow(label, edit);
    label->setVisible(row.shown);
    edit->setVisible(row.shown);
    fields_[row.name] = edit;
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  auto* btnOK = platform::NamedButton(this, "btnOK", "OK");
  buttons->addWidget(btnOK);
  layout->addLayout(buttons);
  connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
  // With a fixed-size constraint the window follows its contents as the fields are resized to
  // their texts.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

int TfrmFirmware::ShowModal() {
  // The zero-delay timer fires only after exec has started its event loop, so the window is on
  // screen while the gatherer runs and a reject ends that loop.
  QTimer::singleShot(0, this, &TfrmFirmware::FormShow);
  return exec();
}

std::string TfrmFirmware::FieldText(const char* name) const {
  const auto found = fields_.find(name);
  // find is used so an unknown name gives an empty string without adding an entry, as operator[]
  // would.
  return found == fields_.end() ? std::string() : platform::ToLatin1(found->second->text());
}

void TfrmFirmware::ShowTexts(const RadioInformationTexts& texts) {
  const std::pair<const char*, const std::string*> shown[] = {
      {"cxTextEdit_RadioTypeInfo", &texts.radioType}, {"cxTextEdit_SerialNumber", &texts.serialNumber},
      {"cxTextEdit_MACAddress", &texts.macAddress},   {"cxTextEdit_FirmwareVer", &texts.firmware},
      {"cxTextEdit_EEInfo", &texts.eeInfo},           {"cxTextEdit_LastRead", &texts.lastRead},
      {"cxTextEdit_LastWrite", &texts.lastWrite},     {"cxTextEdit_ProductIDInfo", &texts.productId},
      {"cxTextEdit_PCBRevInfo", &texts.pcbRevision},
  };
  for (const auto& [name, text] : shown) {
    // Every name in this table is a kFields row, so operator[] finds an existing field.
    QLineEdit* field = fields_[name];
    field->setText(platform::FromLatin1(*text));
    platform::FitWidthToText(field);
  }
}

void TfrmFirmware::FormShow() {
  // Showing default texts first clears anything left from an earlier showing before the gatherer
  // runs.
  RadioInformationTexts texts;
  ShowTexts(texts);
  // ShowTexts never touches these two fields, so they are set here.
  fields_["cxTextEdit_MSMFirmwareVer"]->setText(QStringLiteral("-"));
  fields_["cxTextEdit_WirelessInfo"]->setText(QStringLiteral("-"));
  // With no gatherer the window stays open, showing empty texts.
  const bool stays = gather_ ? gather_(texts) : true;
  ShowTexts(texts);
  if (!stays) {
    // Posted, as the window's own close request, so the modal loop ends
    // after this handler.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    return;
  }
  if (QWidget* ok = findChild<QPushButton*>(QStringLiteral("btnOK"))) ok->setFocus();
}

}  // namespace service
