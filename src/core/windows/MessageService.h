#pragma once
// Every message box and beep of the windows goes through this service, so
// that tests (and the test-only variable SORVANTA_AUTO_ANSWER) can answer
// them in advance and no test blocks on a modal dialog.
//
// SORVANTA_AUTO_ANSWER=yes|no|ok|cancel: every message is answered at once
// (questions with the given answer, "ok" counting as yes, other boxes with
// OK) and its text is written to standard error as "message: <text>".
#include <QList>
#include <QString>
#include <deque>

class QWidget;

namespace sv {

enum class MsgIcon { None, Information, Warning, Error, Question };
enum class MsgButtons { Ok, YesNo, OkCancel };
enum class MsgAnswer { Ok, Yes, No, Cancel };

class MessageService {
 public:
  struct Shown {
    QString text;
    MsgIcon icon;
    MsgButtons buttons;
    MsgAnswer answer;
  };

  static MessageService& instance();

  // Title of every message box (the application title).
  void setTitle(const QString& title) { title_ = title; }
  const QString& title() const { return title_; }

  // Shows a message box (title: see setTitle) and
  // returns the button pressed.
  MsgAnswer show(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::None,
                 MsgButtons buttons = MsgButtons::Ok);
  void beep();

  // Answers given in advance are used first, in order.
  void queueAnswer(MsgAnswer answer) { queued_.push_back(answer); }
  // Answers every further message at once (questions with questionAnswer).
  void setAutoAnswer(bool on, MsgAnswer questionAnswer = MsgAnswer::Yes);
  // Reads SORVANTA_AUTO_ANSWER.
  void configureFromEnvironment();

  const QList<Shown>& shown() const { return shown_; }
  int beeps() const { return beeps_; }
  QString lastText() const { return shown_.isEmpty() ? QString() : shown_.back().text; }
  // Forgets what was shown, the beeps and the queued answers.
  void reset();

 private:
  std::deque<MsgAnswer> queued_;
  bool autoAnswer_ = false;
  bool echo_ = false;
  MsgAnswer questionAnswer_ = MsgAnswer::Yes;
  QString title_ = QStringLiteral("Sorvanta for TAV");
  QList<Shown> shown_;
  int beeps_ = 0;
};

// Shorthand for MessageService::instance().show(...).
MsgAnswer showMessage(QWidget* parent, const QString& text, MsgIcon icon = MsgIcon::None,
                      MsgButtons buttons = MsgButtons::Ok);
void beep();

}  // namespace sv
