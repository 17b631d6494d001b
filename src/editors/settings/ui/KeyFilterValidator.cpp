#include "editors/settings/ui/KeyFilterValidator.h"

namespace editors {

KeyFilterValidator::KeyFilterValidator(Filter filter, int maxLength, QObject* parent)
    : QValidator(parent), filter_(filter), maxLength_(maxLength) {}

QValidator::State KeyFilterValidator::validate(QString& input, int& /*pos*/) const {
  if (maxLength_ > 0 && input.size() > maxLength_) return Invalid;
  if (!filter_) return Acceptable;
  for (QChar& c : input) {
    // Characters beyond 8 bits cannot be stored in the image at all.
    if (c.unicode() > 0xFF) return Invalid;
    const char kept = filter_(static_cast<char>(c.unicode()));
    if (kept == 0) return Invalid;
    c = QChar(static_cast<unsigned char>(kept));
  }
  return Acceptable;
}

}  // namespace editors
