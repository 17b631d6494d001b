/*
 * Builds the About dialog in code: a bold read-only heading, version and build labels, the maker's
 * lines, and two link labels whose clicks go through a replaceable opener. Link labels never open
 * their anchor themselves. Their activation signal calls a slot that hands the real address to
 * OpenOrSayWhy with the current dialog layer. Close accepts the dialog.
 */
#include "shell/ui/AboutBox.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "platform/Dialogs.h"
#include "platform/ui/DesktopOpener.h"
#include "platform/ui/Latin1.h"
#include "platform/ui/NamedWidget.h"
#include "shell/ExternalTools.h"
#include "shell/VersionInfo.h"

namespace shell {
namespace {

using platform::FromLatin1;

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  return platform::Named(new QLabel(text, parent), name);
}

// The href is only "#", and the visible text is HTML-escaped. With external links off, a click
// only emits linkActivated, so the address opened is the one the slot passes.
QLabel* MakeLinkLabel(QWidget* parent, const char* name, const QString& text) {
  QLabel* label = MakeLabel(parent, name, QStringLiteral("<a href=\"#\">%1</a>").arg(text.toHtmlEscaped()));
  label->setTextFormat(Qt::RichText);
  label->setOpenExternalLinks(false);
  label->setAlignment(Qt::AlignCenter);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace

// The opener starts as the desktop opener; SetOpener replaces it for later clicks.
TAboutBox::TAboutBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint),
      opener_(platform::OpenWithDesktop) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("About..."));
  auto* layout = new QVBoxLayout(this);

  auto* heading = new QTextEdit(this);
  heading->setObjectName(QStringLiteral("memHeading"));
  heading->setReadOnly(true);
  heading->setFrameShape(QFrame::NoFrame);
  heading->setFontWeight(QFont::Bold);
  heading->setPlainText(FromLatin1(kAppTitle));
  // Two text lines high with the scroll bar off, so the heading reads as a fixed label.
  heading->setFixedHeight(heading->fontMetrics().height() * 2);
  heading->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  layout->addWidget(heading);

  layout->addWidget(MakeLabel(this, "lblVersion", FromLatin1(VersionText())));
  layout->addWidget(MakeLabel(this, "lblBuild", QStringLiteral("Build: ") + FromLatin1(BuildDateText())));

  QStringList details;
  for (const char* line : kMakerDetails) details << FromLatin1(line);
  QLabel* maker = MakeLabel(this, "lblMaker", details.join(u'\n'));
  maker->setAlignment(Qt::AlignCenter);
  layout->addWidget(maker);

  QLabel* visit = MakeLabel(this, "lblVisit", QStringLiteral("Click here to visit the ZYL website"));
  visit->setAlignment(Qt::AlignCenter);
  layout->addWidget(visit);
  QLabel* web = MakeLinkLabel(this, "lblWebLink", FromLatin1(kMakerWebAddress));
  connect(web, &QLabel::linkActivated, this, &TAboutBox::WebLinkClick);
  layout->addWidget(web);
  QLabel* mail = MakeLinkLabel(this, "lblMailLink", FromLatin1(kSupportMailAddress));
  connect(mail, &QLabel::linkActivated, this, &TAboutBox::MailLinkClick);
  layout->addWidget(mail);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnClose_ = new QPushButton(QStringLiteral("Close"), this);
  btnClose_->setObjectName(QStringLiteral("btnClose"));
  btnClose_->setDefault(true);
  connect(btnClose_, &QPushButton::clicked, this, &QDialog::accept);
  buttons->addWidget(btnClose_);
  buttons->addStretch();
  layout->addLayout(buttons);
}

void TAboutBox::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Focus goes to Close after the base show event, on every showing, not just the first.
  btnClose_->setFocus();
}

void TAboutBox::WebLinkClick() { OpenOrSayWhy(opener_, kMakerWebAddress, platform::CurrentDialogs()); }

// The label shows the bare address, but what is opened is the full mailto link with its subject
// from SupportMailLink.
void TAboutBox::MailLinkClick() { OpenOrSayWhy(opener_, SupportMailLink(), platform::CurrentDialogs()); }

}  // namespace shell
