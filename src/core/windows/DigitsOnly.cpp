/*
 * Validator that rewrites full-width digits to ASCII and refuses any other character.
 */
#include "core/windows/DigitsOnly.h"

#include <QLineEdit>

#include "core/windows/MessageService.h"

namespace sv {

QValidator::State DigitsOnly::validate(QString& input, int& pos) const {
  QString digits;
  digits.reserve(input.size());
  for (const QChar c : input) {
    // Full-width digits map by offset, e.g. ３ (U+FF13) → 3.
    if (c >= QChar(u'０') && c <= QChar(u'９')) {
      digits.append(QChar(u'0' + (c.unicode() - u'０')));
    } else if (c >= u'0' && c <= u'9') {
      digits.append(c);
    } else {
      beep();
      // The first non-digit beeps and rejects the whole edit, leaving the text unchanged.
      return Invalid;
    }
  }
  input = digits;  // full-width digits convert one to one: the cursor stays put
  // Clamped so the cursor never points past the rewritten text.
  pos = std::min(pos, static_cast<int>(input.size()));
  return Acceptable;
}

void DigitsOnly::install(QLineEdit* box) {
  box->setValidator(new DigitsOnly(box));
}

}  // namespace sv
