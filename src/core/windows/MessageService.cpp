/*
 * Single process-wide service through which every message box and beep passes. show picks its
 * answer from queued answers first, then the auto answer, and only then a modal box. Every call is
 * recorded in shown_ for tests to inspect. configureFromEnvironment turns auto answering and
 * stderr echo on from a variable; reset clears the record, the beep count and the queue.
 */
#include "core/windows/MessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>

#include "core/windows/TitleWidth.h"

namespace sv {

MessageService& MessageService::instance() {
  static MessageService service;
  return service;
}

void MessageService::setAutoAnswer(bool on, MsgAnswer questionAnswer) {
  autoAnswer_ = on;
  questionAnswer_ = questionAnswer;
}

void MessageService::configureFromEnvironment() {
  // Any non-empty value other than "no", "0" or "cancel" answers Yes.
  const QString value = qEnvironmentVariable("SORVANTA_AUTO_ANSWER").trimmed().toLower();
  if (value.isEmpty()) return;
  MsgAnswer answer = MsgAnswer::Yes;
  if (value == "no" || value == "0") answer = MsgAnswer::No;
  if (value == "cancel") answer = MsgAnswer::Cancel;
  setAutoAnswer(true, answer);
  echo_ = true;
}

void MessageService::reset() {
  queued_.clear();
  shown_.clear();
  beeps_ = 0;
}

namespace {

// Coerces an answer into one the button set can yield. An Ok box always gets Ok; with YesNo, Ok
// counts as Yes; with OkCancel, a queued No becomes Cancel.
MsgAnswer fitAnswer(MsgAnswer answer, MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok:
      return MsgAnswer::Ok;
    case MsgButtons::YesNo:
      return (answer == MsgAnswer::Yes || answer == MsgAnswer::Ok) ? MsgAnswer::Yes : MsgAnswer::No;
    case MsgButtons::OkCancel:
      return (answer == MsgAnswer::Yes || answer == MsgAnswer::Ok) ? MsgAnswer::Ok : MsgAnswer::Cancel;
  }
  return answer;
}

QMessageBox::Icon boxIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information:
      return QMessageBox::Information;
    case MsgIcon::Warning:
      return QMessageBox::Warning;
    case MsgIcon::Error:
      return QMessageBox::Critical;
    case MsgIcon::Question:
      return QMessageBox::Question;
    case MsgIcon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

MsgAnswer runBox(QWidget* parent, const QString& title, const QString& text, MsgIcon icon,
                 MsgButtons buttons) {
  // Buttons are set after construction from the MsgButtons value.
  QMessageBox box(boxIcon(icon), title, text, QMessageBox::NoButton, parent);
  switch (buttons) {
    case MsgButtons::Ok:
      box.setStandardButtons(QMessageBox::Ok);
      break;
    case MsgButtons::YesNo:
      box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
      break;
    case MsgButtons::OkCancel:
      box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
      break;
  }
  // Must run before exec, while the layout can still grow.
  fitTitle(box);
  switch (box.exec()) {
    case QMessageBox::Yes:
      return MsgAnswer::Yes;
    case QMessageBox::No:
      return MsgAnswer::No;
    case QMessageBox::Cancel:
      return MsgAnswer::Cancel;
    default:
      // Covers Ok and a box closed without a listed button; a YesNo box closed that way counts as
      // No.
      return buttons == MsgButtons::YesNo ? MsgAnswer::No : MsgAnswer::Ok;
  }
}

}  // namespace

MsgAnswer MessageService::show(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons) {
  MsgAnswer answer;
  if (!queued_.empty()) {
    answer = fitAnswer(queued_.front(), buttons);
    queued_.pop_front();
  } else if (autoAnswer_) {
    answer = fitAnswer(questionAnswer_, buttons);
  } else {
    answer = runBox(parent, title_, text, icon, buttons);
  }
  if (echo_) std::fprintf(stderr, "message: %s\n", text.toUtf8().constData());
  // Recorded whichever path answered, so tests see automatic answers too.
  shown_.push_back({text, icon, buttons, answer});
  return answer;
}

void MessageService::beep() {
  // Counted even when muted by auto answering.
  ++beeps_;
  if (!autoAnswer_) QApplication::beep();
}

MsgAnswer showMessage(QWidget* parent, const QString& text, MsgIcon icon, MsgButtons buttons) {
  return MessageService::instance().show(parent, text, icon, buttons);
}

void beep() {
  MessageService::instance().beep();
}

}  // namespace sv
