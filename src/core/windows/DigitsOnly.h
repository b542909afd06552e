#pragma once
// Boxes that take digits only (stake, year, PAT subscriber number): full-width
// digits typed or pasted become half-width, anything else is refused with a
// beep. Text set by the program is not checked; the box's own rules apply to it.
#include <QValidator>

class QLineEdit;

namespace sv {

class DigitsOnly : public QValidator {
  Q_OBJECT
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;

  // Gives the box a DigitsOnly validator owned by the box.
  static void install(QLineEdit* box);
};

}  // namespace sv
