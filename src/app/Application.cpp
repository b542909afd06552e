#include "app/Application.h"

#include <algorithm>

#include <QApplication>
#include <QStringList>
#include <QDesktopServices>
#include <QLineEdit>
#include <QMenu>
#include <QProgressDialog>
#include <QUrl>

#include "app/windows/frmMain.h"
#include "betting/Links.h"
#include "core/LinuxOptions.h"
#include "betting/windows/frmBet.h"
#include "core/Settings.h"
#include "core/windows/MessageService.h"
#include "core/windows/WindowPosition.h"
#include "core/windows/frmHelp.h"
#include "core/windows/frmSettei.h"
#include "pat/capture/CapturePatFiles.h"
#include "platform/SecretStore.h"
#include "platform/qt/EventLoopWaiter.h"
#include "platform/qt/X11WindowDriver.h"
#include "prediction/batch/ZoveText.h"
#include "racecard/builder/NewsOdds.h"
#include "racecard/windows/frmDen.h"
#include "prediction/windows/frmZen.h"
#include "results/windows/frmInfo.h"
#include "results/windows/frmNews.h"
#include "results/windows/frmSei.h"
#include "tavdata/windows/frmLzh.h"

namespace sv {

namespace {

QString q(const std::string& text) {
  return QString::fromStdString(text);
}

MsgIcon iconOf(PatMessageIcon icon) {
  switch (icon) {
    case PatMessageIcon::Error: return MsgIcon::Error;
    case PatMessageIcon::Information: return MsgIcon::Information;
    default: return MsgIcon::Warning;
  }
}

// The display is opened only when PAT is first driven.
class LazyDesktopDriver : public WindowDriver {
 public:
  std::string unavailableReason() override { return d().unavailableReason(); }
  std::vector<TopWindow> windowsTitled(const std::string& t) override { return d().windowsTitled(t); }
  std::vector<TopWindow> allWindows() override { return d().allWindows(); }
  std::optional<TopWindow> focusedWindow() override { return d().focusedWindow(); }
  bool exists(WindowHandle w) override { return d().exists(w); }
  bool requestActivation(WindowHandle w) override { return d().requestActivation(w); }
  bool minimize(WindowHandle w) override { return d().minimize(w); }
  bool typeText(const std::string& text) override { return d().typeText(text); }
  bool pressKey(NamedKey k) override { return d().pressKey(k); }
  bool pressAltLetter(char c) override { return d().pressAltLetter(c); }

 private:
  WindowDriver& d() {
    if (!driver_) driver_ = makeDesktopWindowDriver();
    return *driver_;
  }
  std::unique_ptr<WindowDriver> driver_;
};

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
  if (!options_.windows) {
    ownWindows_ = std::make_unique<LazyDesktopDriver>();
    options_.windows = ownWindows_.get();
  }
  if (!options_.processes) {
    ownProcesses_ = std::make_unique<PosixProcessRunner>();
    options_.processes = ownProcesses_.get();
  }
  if (!options_.waiter) {
    ownWaiter_ = std::make_unique<EventLoopWaiter>();
    options_.waiter = ownWaiter_.get();
  }
  pat_ = std::make_unique<PatController>(*options_.windows, *options_.processes, *options_.waiter);
  if (options_.clock) pat_->setClock(options_.clock);
  pat_->setProgress([this](const std::string& text) {
    if (!text.empty()) main_->showStatus(q(text));
    if (patProgress_ && !text.empty()) patProgress_->setLabelText(q(text));
  });
  refreshLinks();
  connect(main_->helpMenu(), &QMenu::aboutToShow, this, &Application::refreshLinks);
  connectCommands();
}

Application::~Application() {
  if (help_) delete help_;
  if (den_) delete den_;
}

frmDen* Application::raceCard() const {
  return den_;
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

  connect(w, &frmMain::raceCardRequested, this, &Application::showRaceCard);
  connect(w, &frmMain::raceListReplacing, this, &Application::closeRaceCard);

  connect(w, &frmMain::batchRequested, this, &Application::runBatch);
  connect(w, &frmMain::betHistoryRequested, this, &Application::showBetHistory);
  connect(w, &frmMain::patStartRequested, this, &Application::startPat);
  connect(w, &frmMain::patQuitRequested, this, &Application::quitPat);
  connect(w, &frmMain::supportProgramRequested, this, &Application::runSupportProgram);
  connect(w, &frmMain::patCaptureRequested, this, &Application::capturePatFiles);
}

void Application::showRaceCard(const RaceRef& race) {
  if (!race.valid()) return;
  if (!den_) {
    den_ = new frmDen(state_, sink_.get());
    den_->setAttribute(Qt::WA_DeleteOnClose);
    setOpener(den_, main_.get());
    // 成績配当, 仔馬ブック and 前５走 open windows of the card's own race.
    connect(den_, &frmDen::resultsRequested, this, &Application::showResults);
    connect(den_, &frmDen::newsRequested, this, &Application::showNews);
    connect(den_, &frmDen::horseDetailRequested, this, &Application::showHorseDetail);
    den_->updateResultCommands();
  }
  // Without the meeting's horse or entry file there is no card to show.
  if (!den_->showRace(race.meetingKey, race.raceIndex) && !den_->card().shown) {
    den_->close();
    return;
  }
  den_->show();
  den_->raise();
  den_->activateWindow();
}

void Application::closeRaceCard() {
  if (den_) den_->close();
}

void Application::notAvailable(const QString& command) {
  main_->showStatus(command + QString::fromUtf8("はまだ使用できません"));
}

void Application::openSettings() {
  frmSettei dialog(state_, options_.profileFolder, options_.secrets, main_.get());
  static_assert(frmSettei::kLinkCount == kOutsideLinkCount);
  std::array<QString, frmSettei::kLinkCount> captions;
  std::array<QString, frmSettei::kLinkCount> builtIn;
  for (std::size_t i = 0; i < kOutsideLinkCount; ++i) {
    captions[i] = QString::fromUtf8(kOutsideLinks[i].menuCaption.data(), kOutsideLinks[i].menuCaption.size());
    builtIn[i] = QString::fromUtf8(kOutsideLinks[i].address.data(), kOutsideLinks[i].address.size());
  }
  dialog.setLinkLabels(captions, builtIn);
  dialog.exec();
  // The help menu follows the addresses set on the Linux page at once.
  refreshLinks();
}

void Application::openUnpack() {
  frmLzh dialog(state_, options_.profileFolder, main_.get());
  dialog.exec();
}

void Application::showHelp(bool keywordIndex) {
  if (!help_) {
    help_ = new frmHelp(nullptr);
    setOpener(help_, main_.get());
  }
  if (keywordIndex)
    help_->showIndex();
  else
    help_->showContents();
}

void Application::refreshLinks() {
  links_ = loadLinuxOptions(options_.profileFolder).Link;
  for (int i = 0; i < static_cast<int>(kOutsideLinkCount); ++i)
    main_->setLinkAvailable(i, options_.urls != nullptr && linkAvailable(i, links_));
}

void Application::openLink(int index) {
  if (!options_.urls) return;
  // The Linux options file is read afresh: an address set meanwhile counts.
  refreshLinks();
  OpenLink(index, *options_.urls, links_);
}

void Application::writeZoveText(const std::string& meetingKey, int kind) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  BatchRec rec;
  const ZoveTextResult result =
      WriteZoveText(state_, options_.profileFolder, meetingKey, static_cast<BatchKind>(kind), rec);
  QApplication::restoreOverrideCursor();
  if (rec.Restore.failed) showMessage(main_.get(), q(rec.Restore.text), MsgIcon::Warning);
  if (!result.errors.empty())
    showMessage(main_.get(), q(result.errors.message("ZOVE ERR ")), MsgIcon::Warning);
  // The report opens in the desktop's text editor.
  if (result.path.empty()) return;
  if (options_.openTextFile)
    options_.openTextFile(result.path);
  else
    QDesktopServices::openUrl(QUrl::fromLocalFile(q(result.path)));
}

namespace {

// A top-level window that deletes itself when closed; without a stored
// position it opens over `opener`.
template <typename Window>
Window* shown(Window* window, QWidget* opener) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  setOpener(window, opener);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace

QWidget* Application::raceWindowOpener() const {
  // The race card asks for the windows of its race; it is their opener while shown.
  if (den_ && den_->isVisible()) return den_;
  return main_.get();
}

frmZen* Application::batchWindow() const {
  return batch_.data();
}

frmBet* Application::betHistoryWindow() const {
  return betHistory_.data();
}

void Application::runBatch(const std::string& meetingKey, int kind) {
  // One batch window: a new run refills it.
  if (!batch_) batch_ = shown(new frmZen(state_, options_.profileFolder, sink_.get()), main_.get());
  batch_->raise();
  batch_->run(meetingKey, kind == 1 ? BatchKind::Ana : BatchKind::Hon);
}

void Application::showBetHistory() {
  if (betHistory_) {
    betHistory_->raise();
    betHistory_->activateWindow();
    return;
  }
  betHistory_ = shown(new frmBet(state_, options_.profileFolder), main_.get());
}

namespace {

bool sameRace(const RaceRef& a, const RaceRef& b) {
  return a.meetingKey == b.meetingKey && a.raceIndex == b.raceIndex;
}

// The open window of this kind showing the race, brought to the front.
template <typename Window>
Window* openFor(const std::vector<QPointer<QWidget>>& windows, const RaceRef& race) {
  for (const QPointer<QWidget>& w : windows) {
    auto* window = qobject_cast<Window*>(w.data());
    if (window && sameRace(window->race(), race)) {
      window->raise();
      window->activateWindow();
      return window;
    }
  }
  return nullptr;
}

}  // namespace

QWidget* Application::showResults(const RaceRef& race) {
  // A results window is filled once; asking again brings it to the front.
  if (auto* open = openFor<frmSei>(raceWindows_, race)) return open;
  return raceWindows_.emplace_back(shown(new frmSei(race, state_.Setting), raceWindowOpener()));
}

QWidget* Application::showHorseDetail(const RaceRef& race, int horse) {
  // One horse detail window per race: it moves to the horse asked for.
  if (auto* open = openFor<frmInfo>(raceWindows_, race)) {
    open->showHorse(clampHorse(horse, race.tosu));
    return open;
  }
  return raceWindows_.emplace_back(shown(new frmInfo(race, horse, state_.Setting), raceWindowOpener()));
}

QWidget* Application::showNews(const RaceRef& race) {
  if (auto* open = openFor<frmNews>(raceWindows_, race)) return open;
  // The odds the race card shows for this race, when it shows it.
  std::optional<NewsOdds> odds;
  if (den_ && den_->card().shown && den_->race().meetingKey == race.meetingKey &&
      den_->race().raceIndex == race.raceIndex)
    odds = newsOddsOf(den_->card(), race.tosu);
  return raceWindows_.emplace_back(shown(new frmNews(race, state_.Setting, odds), raceWindowOpener()));
}

void Application::finishClosing() {
  closeRaceCard();  // first: it stores its position in the settings
  for (QPointer<QWidget>& window : raceWindows_) {
    if (window) window->close();
  }
  raceWindows_.clear();
  if (batch_) batch_->close();
  if (betHistory_) betHistory_->close();
  const std::string error = saveSettingsAtExit(options_.profileFolder, state_.Setting, state_.AppTitle,
                                               state_.AppVersion, options_.secrets);
  if (!error.empty()) showMessage(main_.get(), q(error), MsgIcon::Warning);
  if (help_) help_->close();
  // A running PAT script ends first; PAT is ended (when the settings say so)
  // as soon as it has stopped.
  closing_ = true;
  if (pat_->busy()) {
    pat_->cancel();
    quitPatWhenIdle_ = state_.Setting.PatEnd == 1;
    return;
  }
  if (state_.Setting.PatEnd == 1) emit main_->patQuitRequested();
}

PatControlSettings Application::patSettings() const {
  PatControlSettings s;
  s.patFolder = state_.PatPath;
  s.programFolder = options_.profileFolder;
  s.patType = state_.Setting.PatType;
  s.waitA = std::clamp(state_.Setting.WaitA, 0, 9);
  s.waitB = std::clamp(state_.Setting.WaitB, 0, 9);
  const LinuxOptions linuxOptions = loadLinuxOptions(options_.profileFolder);
  s.launcher = linuxOptions.Launcher;
  s.winePrefix = linuxOptions.WinePrefix;
  return s;
}

PatCredentials Application::patCredentials() const {
  PatCredentials c{state_.Setting.PatNum, state_.Setting.PassWord};
  if (options_.secrets) {
    if (auto v = options_.secrets->get(kSecretPatNum); v && !v->empty()) c.number = *v;
    if (auto v = options_.secrets->get(kSecretPassWord); v && !v->empty()) c.pin = *v;
  }
  return c;
}

void Application::runPatScript(const std::function<PatResult()>& script, bool showProgress) {
  if (pat_->busy()) {
    showMessage(main_.get(), QString::fromUtf8(kPatBusyMessage), MsgIcon::Warning);
    return;
  }
  main_->setPatCommandsEnabled(false);
  if (showProgress) {
    // A small window with 中止; it never takes the focus from PAT.
    patProgress_ = new QProgressDialog(QString::fromUtf8("PATを操作しています"), QString::fromUtf8("中止"), 0, 0,
                                       main_.get());
    patProgress_->setWindowTitle(QString::fromUtf8("PAT"));
    patProgress_->setWindowModality(Qt::NonModal);
    patProgress_->setAttribute(Qt::WA_ShowWithoutActivating);
    patProgress_->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
    patProgress_->setAutoClose(false);
    patProgress_->setAutoReset(false);
    connect(patProgress_, &QProgressDialog::canceled, this, [this] { pat_->cancel(); });
    patProgress_->show();
  }
  const PatResult result = script();
  if (patProgress_) {
    patProgress_->hide();
    patProgress_->deleteLater();
  }
  main_->setPatCommandsEnabled(true);
  // A script cancelled by closing the program ends without a word.
  const bool closedOnUser = closing_ && result.outcome == PatOutcome::Cancelled;
  if (!result.message.empty() && !closedOnUser) showMessage(main_.get(), q(result.message), iconOf(result.icon));
  if (quitPatWhenIdle_) {
    quitPatWhenIdle_ = false;
    quitPat();
  }
}

void Application::startPat(int mode) {
  runPatScript([this, mode] { return pat_->start(mode, patSettings(), patCredentials()); }, true);
}

void Application::quitPat() {
  runPatScript([this] { return pat_->quit(patSettings()); }, false);
}

void Application::runSupportProgram(int n) {
  runPatScript([this, n] { return pat_->runSupportProgram(n, patSettings()); }, false);
}

void Application::capturePatFiles() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const CaptureResult result = CapturePatFiles(state_.OddsPath, state_.Setting.Dir[DirSlot::Save]);
  QApplication::restoreOverrideCursor();
  if (!result.archives.empty()) {
    QStringList names;
    for (const auto& a : result.archives) names << q(a);
    main_->showStatus(QString::fromUtf8("PATオッズを保存しました: ") + names.join(' '));
  }
  if (result.ok()) {
    if (result.archives.empty()) main_->showStatus(QString::fromUtf8("保存するPATファイルがありません"));
    return;
  }
  QStringList lines;
  const std::size_t shown = std::min<std::size_t>(result.problems.size(), 12);
  for (std::size_t i = 0; i < shown; ++i) lines << q(result.problems[i]);
  if (result.problems.size() > shown)
    lines << QString::fromUtf8("ほか%1件").arg(result.problems.size() - shown);
  showMessage(main_.get(), QString::fromUtf8("PATオッズ保存で問題がありました\n") + lines.join('\n'),
              MsgIcon::Warning);
}

}  // namespace sv
