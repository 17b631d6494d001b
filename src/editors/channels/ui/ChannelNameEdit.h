#pragma once
// The name edits of the channel editors. The name's limit (11, or 12 with
// extended names) is a number checked on every change, not the edit's
// maximum length: setting a text would cut a stored longer name. The edit
// takes no more than the 12 characters a record holds, so that nothing
// typed is cut away unseen when the name is stored.

#include <QObject>
#include <QString>

class QLineEdit;

namespace editors {

class ChannelNameEdit : public QObject {
  Q_OBJECT
 public:
  // Filters what the user types or pastes into `edit` character by
  // character and warns whenever its text grows past the limit.
  explicit ChannelNameEdit(QLineEdit* edit);

  void SetMaximumLength(int length) { maximum_ = length; }
  int MaximumLength() const { return maximum_; }

  // After a text was set with the edit's signals blocked (a binder showing
  // the stored name): checks it as its change would have been checked, if
  // it is a change.
  void Shown();

 private:
  // ChannelNameLengthWarning: light red and the warning beyond the limit,
  // the normal colour otherwise.
  void TextChanged();

  QLineEdit* edit_;
  int maximum_ = 11;
  QString checked_;  // the text the last check saw
};

}  // namespace editors
