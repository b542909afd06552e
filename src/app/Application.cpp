#include "app/Application.h"

#include <QApplication>
#include <QDesktopServices>
#include <QLineEdit>
#include <QUrl>

#include "app/windows/frmMain.h"
#include "betting/Links.h"
#include "core/Settings.h"
#include "core/windows/MessageService.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmSettei.h"
#include "prediction/batch/ZoveText.h"
#include "tavdata/windows/frmLzh.h"

namespace sv {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

}  // namespace

int BetListSink::addBets(const std::vector<BetRequest>& bets) {
  int added = 0;
  for (const BetRequest& bet : bets) {
    if (list_.addKaime(bet.venue, bet.race, bet.betType, bet.number1, bet.number2, bet.odds, bet.other) ==
        BetList::AddResult::Full) {
      showMessage(&window_, QString::fromUtf8(kBetLimitMessage), MsgIcon::Warning);
      break;
    }
    ++added;
  }
  if (added > 0) {
    window_.ShowBetTotal();
    window_.showBetTab();
  }
  return added;
}

Application::Application(AppState& state, Options options, QObject* parent)
    : QObject(parent), state_(state), options_(std::move(options)) {
  main_ = std::make_unique<frmMain>(state_, bets_);
  sink_ = std::make_unique<BetListSink>(bets_, *main_);
  connectCommands();
}

Application::~Application() {
  if (help_) delete help_;
}

void Application::start(const QString& year) {
  if (!year.isEmpty()) main_->yearBox()->setText(year);
  main_->ListMeetings(main_->yearBox()->text());
  main_->show();
  if (state_.Setting.Kido == 1) emit main_->patStartRequested(0);
}

// Every command of the main window is connected here. To add a window: build
// it in its subsystem's windows/ folder, give it what it shows (a RaceRef, the
// meeting key) and, when it marks bets, betSink(); then replace the command's
// notAvailable() line below with a lambda that creates and shows the window.
void Application::connectCommands() {
  frmMain* w = main_.get();
  connect(w, &frmMain::settingsRequested, this, &Application::openSettings);
  connect(w, &frmMain::unpackRequested, this, &Application::openUnpack);
  connect(w, &frmMain::helpRequested, this, &Application::showHelp);
  connect(w, &frmMain::linkRequested, this, &Application::openLink);
  connect(w, &frmMain::zoveTextRequested, this, &Application::writeZoveText);
  connect(w, &frmMain::closing, this, &Application::finishClosing);
  connect(w, &frmMain::endRequested, this, [this] {
    if (help_) help_->close();
    emit quitRequested();
  });

  // Windows still to come.
  connect(w, &frmMain::raceCardRequested, this, [this](const RaceRef&) { notAvailable("出馬表"); });
  connect(w, &frmMain::batchRequested, this, [this](const std::string&, int) { notAvailable("一括予想"); });
  connect(w, &frmMain::betHistoryRequested, this, [this] { notAvailable("TAVデータ読込"); });
  connect(w, &frmMain::patStartRequested, this,
          [this](int mode) { notAvailable(mode == 6 ? "PAT投票要項取得" : "PAT起動"); });
  connect(w, &frmMain::patQuitRequested, this, [this] { notAvailable("PAT終了"); });
  connect(w, &frmMain::supportProgramRequested, this, [this](int program) {
    notAvailable(program == 2 ? "Varnox" : program == 3 ? "vSender" : "投票支援ソフト");
  });
  connect(w, &frmMain::patCaptureRequested, this, [this] { notAvailable("PATオッズ保存"); });
}

void Application::notAvailable(const QString& command) {
  main_->showStatus(command + QString::fromUtf8("はまだ使用できません"));
}

void Application::openSettings() {
  frmSettei dialog(state_, options_.profileFolder, options_.secrets, main_.get());
  dialog.exec();
}

void Application::openUnpack() {
  frmLzh dialog(state_, options_.profileFolder, main_.get());
  dialog.exec();
}

void Application::showHelp(bool keywordIndex) {
  if (!help_) help_ = new frmHelp(nullptr);
  if (keywordIndex)
    help_->showIndex();
  else
    help_->showContents();
}

void Application::openLink(int index) {
  if (!options_.urls) return;
  OpenLink(index, *options_.urls);
}

void Application::writeZoveText(const std::string& meetingKey, int kind) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  BatchRec rec;
  const ZoveTextResult result =
      WriteZoveText(state_, options_.profileFolder, meetingKey, static_cast<BatchKind>(kind), rec);
  QApplication::restoreOverrideCursor();
  if (!result.errors.empty())
    showMessage(main_.get(), q(result.errors.message("ZOVE ERR ")), MsgIcon::Warning);
  // The report opens in the desktop's text editor.
  if (result.path.empty()) return;
  if (options_.openTextFile)
    options_.openTextFile(result.path);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(q(result.path)));
}

void Application::finishClosing() {
  const std::string error = saveSettings(options_.profileFolder, state_.Setting, state_.AppTitle,
                                         state_.AppVersion, options_.secrets);
  if (!error.empty()) showMessage(main_.get(), q(error), MsgIcon::Warning);
  if (help_) help_->close();
  if (state_.Setting.PatEnd == 1) emit main_->patQuitRequested();
}

}  // namespace sv
