/*
 * Keeps a channel name edit within the record's size and the current name limit. Typed text is
 * filtered, and the cursor moves back by the number of characters dropped. Every text change
 * reruns the length check, which colours the edit and may show the warning. Shown repeats the
 * check only for a text the last check has not seen.
 */
#include "editors/channels/ui/ChannelNameEdit.h"

#include <QLineEdit>
#include <algorithm>

#include "editors/channels/ChannelAdd.h"
#include "image/ChData.h"
#include "platform/Dialogs.h"
#include "platform/ui/Latin1.h"

namespace editors {

ChannelNameEdit::ChannelNameEdit(QLineEdit* edit) : QObject(edit), edit_(edit) {
  edit->setMaxLength(image::kChannelNameSize);
  connect(edit, &QLineEdit::textEdited, this, [this](const QString& text) {
    const QString kept = platform::FromLatin1(FilterNameText(platform::ToLatin1(text)));
    if (kept == text) return;
    // Example: typing a rejected character at position 4 leaves the cursor at 5 and one character
    // dropped, so the cursor returns to 4.
    const int cursor = edit_->cursorPosition() - static_cast<int>(text.size() - kept.size());
    edit_->setText(kept);
    edit_->setCursorPosition(std::max(0, cursor));
  });
  connect(edit, &QLineEdit::textChanged, this, &ChannelNameEdit::TextChanged);
}

void ChannelNameEdit::Shown() {
  if (edit_->text() != checked_) TextChanged();
}

void ChannelNameEdit::TextChanged() {
  checked_ = edit_->text();
  const std::string warning = ChannelNameLengthWarning(platform::ToLatin1(edit_->text()), maximum_);
  if (warning.empty()) {
    edit_->setStyleSheet(QString());
    return;
  }
  edit_->setStyleSheet("background-color: rgb(255, 182, 193);");
  platform::ShowMessage(warning);
}

}  // namespace editors
