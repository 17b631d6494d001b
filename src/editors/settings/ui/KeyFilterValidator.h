#pragma once
// Limits what the user types or pastes into a line edit, a character at a
// time through a filter, and how long the text may grow. Unlike
// QLineEdit::setMaxLength it leaves text set by the program alone, so a
// loaded value is never cut by a limit meant for typing.

#include <QValidator>

namespace editors {

class KeyFilterValidator : public QValidator {
 public:
  using Filter = char (*)(char);
  // A null filter takes every character; maxLength 0 means no limit.
  KeyFilterValidator(Filter filter, int maxLength, QObject* parent = nullptr);

  void SetMaxLength(int maxLength) { maxLength_ = maxLength; }
  int MaxLength() const { return maxLength_; }

  State validate(QString& input, int& pos) const override;

 private:
  Filter filter_;
  int maxLength_;
};

}  // namespace editors
