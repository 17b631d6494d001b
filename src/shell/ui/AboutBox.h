#pragma once
// Help / About...: the program's title, version and build, the maker's
// details, and links to the maker's web site and support mail.

#include <QDialog>
#include <functional>
#include <string>

class QLabel;
class QPushButton;
class QTextEdit;

namespace shell {

class TAboutBox : public QDialog {
  Q_OBJECT
 public:
  // Opens a link with the desktop; tests replace it.
  using Opener = std::function<bool(const std::string&)>;

  explicit TAboutBox(QWidget* parent = nullptr);
  void SetOpener(Opener opener) { opener_ = std::move(opener); }

 public slots:
  void WebLinkClick();
  void MailLinkClick();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  Opener opener_;
  QPushButton* btnClose_ = nullptr;
};

}  // namespace shell
