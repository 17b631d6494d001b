#pragma once
// The dialog that asks for the radio model and type of a new configuration.
// The caller sets its caption, prompt and warning; the dialog keeps its
// choices between uses. What a choice builds lives in NewConfigChoices.

#include <QDialog>
#include <string>

class QButtonGroup;
class QComboBox;
class QLabel;

namespace shell {

class ConfigDocument;

class TfrmNewConfig : public QDialog {
  Q_OBJECT
 public:
  explicit TfrmNewConfig(QWidget* parent = nullptr);

  void SetTexts(const std::string& caption, const std::string& prompt, const std::string& warning);
  // The selected type (0..4), or -1.
  int SelectedType() const;

 public slots:
  // Enables the types the selected model offers (see UpdateTypeChoices).
  void UpdateTypeChoices();

 private:
  QLabel* lblSelect_ = nullptr;
  QComboBox* cbRadioModel_ = nullptr;
  QButtonGroup* rgRadioType_ = nullptr;
  QLabel* lblWarn_ = nullptr;
};

// Shows the dialog with the texts and, after OK, builds the new
// configuration for the chosen type from the template in templateFolder or
// from the defaults. True when a configuration was built; Cancel changes
// nothing.
bool ShowNewConfigDialog(TfrmNewConfig& dialog, ConfigDocument& document, const std::string& caption,
                         const std::string& prompt, const std::string& warning, const std::string& templateFolder);

}  // namespace shell
