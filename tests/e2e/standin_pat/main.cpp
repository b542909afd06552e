// A stand-in for the PAT application in end-to-end tests: the same window
// titles as either edition, a login window with the subscriber number and PIN
// fields, the question after login, the communication window, the venue
// guide and a File menu whose exit asks for confirmation. Every key it
// receives is written to a log beside the program file, with the title of
// the window it reached.
//
//   standin_pat PATFOLDER/PAT98.exe|PAT95.exe    plays PAT (the edition by the file name)
//   standin_pat --decoy TITLE LOGFILE             one window with that title, logging its keys
//   standin_pat FOLDER/varnox.exe                 a betting-support program's window
//   standin_pat --write-day ODDSFOLDER EDITION    writes a race day's PAT files
//
// Environment: STANDIN_LOGIN_DELAY_MS (default 300) before the login window
// shows; STANDIN_EXIT_AFTER_MS ends the program after that time;
// STANDIN_COMMUNICATION_MS (default 800) how long "通信" stays.
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>

#include "pat/files/PatFileNames.h"
#include "pat/writers/PatWriters.h"

namespace {

QFile* gLog = nullptr;

void logLine(const QString& line) {
  if (!gLog) return;
  gLog->write(line.toUtf8() + "\n");
  gLog->flush();
}

QString keyText(const QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Tab:
      return "{TAB}";
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return "{ENTER}";
    case Qt::Key_Alt:
      return "{ALT}";
    case Qt::Key_Shift:
      return "{SHIFT}";
    default:
      break;
  }
  if (e->modifiers() & Qt::AltModifier) return "%" + QKeySequence(e->key()).toString().toLower();
  return e->text();
}

// Writes every key press with the title of the top-level window it reached.
class KeyRecorder : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::KeyPress && o->isWidgetType()) {
      auto* w = static_cast<QWidget*>(o);
      // Each key reaches the focus widget first and may be passed to its
      // parents: record it once, at the widget that has the focus.
      if (w == QApplication::focusWidget() || (QApplication::focusWidget() == nullptr && w->isWindow()) ||
          (w->isWindow() && QApplication::activePopupWidget() == w))
        logLine("KEY\t" + w->window()->windowTitle() + "\t" + keyText(static_cast<QKeyEvent*>(e)));
    }
    return false;
  }
};

struct Titles {
  QString main, login, guide;
};

Titles titlesOf(int edition) {
  if (edition == 1) return {"JRA PAT for Win95", "JRA PAT for Win 95", "開催場案内"};
  return {"JRA PAT for Win98/95", "JRA PAT for Win 98/95", QString::fromUtf8("開催場案内\u3000")};
}

int envMs(const char* name, int fallback) {
  bool ok = false;
  const int v = qEnvironmentVariableIntValue(name, &ok);
  return ok ? v : fallback;
}

// A dialog answered with Tab to move to "はい" and Enter to choose.
class Question : public QDialog {
 public:
  Question(QWidget* parent, std::function<void(bool)> answered)
      : QDialog(parent), answered_(std::move(answered)) {
    setWindowTitle("ﾒｯｾｰｼﾞ");
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel("投票結果を取得しますか？", this);
    layout->addWidget(label_);
    setFocusPolicy(Qt::StrongFocus);
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->key() == Qt::Key_Tab) {
      yes_ = !yes_;
    } else if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
      if (yes_ && stage_ == 0) {
        stage_ = 1;
        yes_ = false;
        label_->setText("通信を開始します。よろしいですか？");
        return;
      }
      const bool yes = yes_;
      hide();
      answered_(yes);
      deleteLater();
    }
  }
  bool focusNextPrevChild(bool) override { return false; }  // Tab reaches keyPressEvent

 private:
  std::function<void(bool)> answered_;
  QLabel* label_;
  bool yes_ = false;
  int stage_ = 0;
};

class ExitConfirm : public QDialog {
 public:
  explicit ExitConfirm(QWidget* parent) : QDialog(parent) {
    setWindowTitle("ﾒｯｾｰｼﾞ");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("PATを終了しますか？ (Y/N)", this));
  }

 protected:
  void keyPressEvent(QKeyEvent* e) override {
    if (e->text() == "y" || e->text() == "Y") {
      logLine("EXIT");
      QApplication::exit(0);
    } else if (e->text() == "n" || e->key() == Qt::Key_Escape) {
      close();
    }
  }
};

class StandInPat : public QMainWindow {
 public:
  explicit StandInPat(int edition) : titles_(titlesOf(edition)) {
    setWindowTitle(titles_.main);
    resize(480, 320);
    setCentralWidget(new QLabel("JRA PAT (stand-in)", this));
    QMenu* file = menuBar()->addMenu("ファイル(&F)");
    file->addAction("終了(&X)", this, [this] { (new ExitConfirm(this))->show(); });
    QTimer::singleShot(envMs("STANDIN_LOGIN_DELAY_MS", 300), this, [this] { showLogin(); });
  }

 private:
  void showLogin() {
    auto* login = new QDialog(this);
    login->setWindowTitle(titles_.login);
    auto* layout = new QVBoxLayout(login);
    auto* number = new QLineEdit(login);
    auto* pin = new QLineEdit(login);
    pin->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton("OK", login);
    ok->setAutoDefault(true);
    layout->addWidget(new QLabel("加入者番号", login));
    layout->addWidget(number);
    layout->addWidget(new QLabel("暗証番号", login));
    layout->addWidget(pin);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, login, [this, login, number, pin] {
      logLine("LOGIN\t" + number->text() + "\t" + pin->text());
      login->hide();
      login->deleteLater();
      auto* q = new Question(this, [this](bool yes) { answered(yes); });
      q->show();
      q->activateWindow();
    });
    login->show();
    number->setFocus();
    login->activateWindow();
  }

  void answered(bool fetch) {
    logLine(fetch ? "FETCH" : "NOFETCH");
    if (!fetch) return showGuide();
    auto* comm = new QDialog(this);
    comm->setWindowTitle("通信");
    (new QVBoxLayout(comm))->addWidget(new QLabel("通信中...", comm));
    comm->show();
    QTimer::singleShot(envMs("STANDIN_COMMUNICATION_MS", 800), this, [this, comm] {
      comm->hide();
      comm->deleteLater();
      showGuide();
    });
  }

  void showGuide() {
    auto* guide = new QDialog(this);
    guide->setWindowTitle(titles_.guide);
    auto* layout = new QVBoxLayout(guide);
    layout->addWidget(new QLabel("本日の開催: 東京 中山", guide));
    auto* ok = new QPushButton("OK", guide);
    ok->setAutoDefault(true);
    layout->addWidget(ok);
    QObject::connect(ok, &QPushButton::clicked, guide, [guide] {
      logLine("LOGGED_IN");
      guide->hide();
      guide->deleteLater();
    });
    guide->show();
    ok->setFocus();
    guide->activateWindow();
  }

  Titles titles_;
};

class Decoy : public QWidget {
 public:
  explicit Decoy(const QString& title) {
    setWindowTitle(title);
    resize(300, 200);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLineEdit(this));
  }
};

// A race day of two racecourses in the odds folder, as PAT leaves it.
int writeDay(const QString& folder, int edition) {
  using namespace sv;
  const auto ed = edition == 1 ? PatEdition::Pat95 : PatEdition::Pat98;
  const std::filesystem::path out = folder.toStdString();
  std::filesystem::create_directories(out);
  struct Venue {
    int code;
    const char* name;
    int races;
  };
  const Venue venues[] = {{5, "東京", 2}, {6, "中山", 1}};
  for (const Venue& v : venues) {
    for (int race = 1; race <= v.races; ++race) {
      PatOddsHeaderValues h;
      h.year = 2002, h.month = 3, h.day = 2, h.baba = v.name, h.kaiji = 2, h.nichi = 2, h.race = race;
      h.tosu = 8, h.racemei = "テスト特別";
      PatWakValues wak;
      wak.header = h;
      for (int i = 0; i < 8; ++i) wak.runners.push_back({2.0 + i * 1.5, 1.1 + i * 0.2, 1.5 + i * 0.4});
      PatUmaValues uma;
      uma.header = h;
      for (int i = 0; i < 28; ++i) uma.pairs.push_back({5.0 + i, 2.0 + i * 0.1, 3.0 + i * 0.1});
      PatRaceHeaderValues rh;
      rh.year = 2002, rh.month = 3, rh.day = 2, rh.baba = v.name, rh.kaiji = 2, rh.nichi = 2, rh.race = race;
      PatTkgValues tkg;
      tkg.header = rh;
      tkg.tosu = 8;
      for (int u = 1; u <= 8; ++u) tkg.runners.push_back({u, 470 + u, u % 3, 1});
      PatSeiValues sei;
      sei.header = rh;
      for (int k = 1; k <= 3; ++k) sei.finishers.push_back({k, k, "ホース" + std::to_string(k), "1/2"});
      sei.tan.push_back({1, 200});
      std::string error;
      const std::pair<std::string, std::string> files[] = {
          {patWakFileName(v.code, 2, race), writePatWak(wak)},
          {patUmaFileName(v.code, 2, race), writePatUma(uma, ed)},
          {patTkgFileName(v.code, 2, race), writePatTkg(tkg)},
          {patDenFileName(v.code, 2, race), writePatDen(tkg)},
          {patSeiFileName(v.code, 2002, 2, 2, race), writePatSei(sei, ed)},
      };
      for (const auto& [name, bytes] : files) {
        if (std::string e = writePatFile(out, name, bytes); !e.empty()) {
          std::fprintf(stderr, "standin_pat: %s\n", e.c_str());
          return 1;
        }
      }
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && QString(argv[1]) == "--write-day")
    return writeDay(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
  QApplication app(argc, argv);
  KeyRecorder recorder;
  app.installEventFilter(&recorder);
  QFile log;
  if (argc == 4 && QString(argv[1]) == "--decoy") {
    log.setFileName(QString::fromLocal8Bit(argv[3]));
    if (!log.open(QIODevice::Append)) return 2;
    gLog = &log;
    Decoy decoy(QString::fromUtf8(argv[2]));
    decoy.show();
    logLine("READY");
    return app.exec();
  }
  if (argc != 2) {
    std::fprintf(stderr, "usage: standin_pat PAT98.exe|PAT95.exe\n");
    return 2;
  }
  const QFileInfo program(QString::fromLocal8Bit(argv[1]));
  // A betting-support program: one window with its title.
  if (program.fileName().compare("varnox.exe", Qt::CaseInsensitive) == 0) {
    log.setFileName(program.absolutePath() + "/standin-support.log");
    if (!log.open(QIODevice::Append)) return 2;
    gLog = &log;
    logLine("START");
    Decoy support("Varnox for Excel");
    support.show();
    return app.exec();
  }
  const int edition = program.fileName().compare("PAT95.exe", Qt::CaseInsensitive) == 0 ? 1 : 0;
  log.setFileName(program.absolutePath() + "/standin-keys.log");
  if (!log.open(QIODevice::Append)) return 2;
  gLog = &log;
  logLine("START\t" + QString::number(edition));
  if (const int after = envMs("STANDIN_EXIT_AFTER_MS", 0); after > 0)
    QTimer::singleShot(after, &app, [] { QApplication::exit(3); });
  StandInPat pat(edition);
  pat.show();
  return app.exec();
}
