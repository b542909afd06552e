// The desktop application: start-up and the single running copy.
//
//   sorvanta [--profile DIR] [--year YYYY]
//   sorvanta --help | --version     (no display needed)
//
// --year opens the meeting list on another year than the current one (the
// demo's data are of one past year).
//
// Environment (tests): SORVANTA_AUTO_ANSWER=yes|no answers every message box
// at once and writes its text to standard error; SORVANTA_NO_KEYRING=1 keeps
// the PAT subscriber number and PIN in memory instead of the system keyring.
// Benchmark: SORVANTA_END_AFTER_FIRST_PAINT=1 ends right after the main
// window's first paint.
#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QLineEdit>
#include <QStandardPaths>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/Application.h"
#include "app/EndAfterFirstPaint.h"
#include "app/windows/frmMain.h"
#include "core/AppState.h"
#include "core/Profile.h"
#include "core/Settings.h"
#include "core/windows/MessageService.h"
#include "core/windows/QtTexts.h"
#include "platform/SecretStore.h"
#include "platform/UrlOpener.h"
#include "platform/qt/InstanceLock.h"
#include "platform/qt/KeychainSecretStore.h"

namespace {

struct CommandLine {
  std::string profile;
  QString year;
  bool help = false;
  bool version = false;
  bool bad = false;
  std::string badOption;
  bool platformGiven = false;  // Qt's own -platform option
};

CommandLine parseCommandLine(int argc, char** argv) {
  CommandLine cl;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--profile" && i + 1 < argc) {
      cl.profile = argv[++i];
    } else if (arg.rfind("--profile=", 0) == 0) {
      cl.profile = arg.substr(std::strlen("--profile="));
    } else if (arg == "--year" && i + 1 < argc) {
      cl.year = QString::fromLocal8Bit(argv[++i]);
    } else if (arg == "--help" || arg == "-h") {
      cl.help = true;
    } else if (arg == "--version") {
      cl.version = true;
    } else if (arg.rfind("-platform", 0) == 0) {
      cl.platformGiven = true;
    } else if (arg.rfind("-", 0) == 0 && !cl.bad) {
      cl.bad = true;
      cl.badOption = arg;
    }
  }
  return cl;
}

// One lock per profile folder in the runtime folder. A lock left by a copy
// that crashed is taken over (see InstanceLock).
QString lockFilePath(const std::string& profileFolder) {
  QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (runtime.isEmpty()) runtime = QDir::tempPath();
  QDir().mkpath(runtime);
  const QString profile =
      QDir::cleanPath(QFileInfo(QString::fromStdString(profileFolder)).absoluteFilePath());
  const QByteArray id =
      QCryptographicHash::hash(profile.toUtf8(), QCryptographicHash::Sha256).toHex().left(20);
  return runtime + "/sorvanta-" + QString::fromLatin1(id) + ".lock";
}

// Without its lock the program does not start: a second copy on the same
// profile could send its keystrokes to PAT's window while the first does, and
// both would write the same settings and bet files.
std::string lockUnavailableMessage(const sv::InstanceLock& lock) {
  return "cannot create the lock file " + lock.path().toStdString() + ": " + lock.creationProblem() +
         ". Without it the program cannot make sure that it runs only once on this profile, and does not "
         "start. Make that folder writable, or set XDG_RUNTIME_DIR to a folder that is.";
}

void setApplicationFont() {
  // IPA Gothic renders every Japanese text of the windows; the fonts the
  // windows were laid out with map onto it.
  const QString gothic = QStringLiteral("IPAGothic");
  QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), gothic);
  QFont::insertSubstitution(QStringLiteral("MS Gothic"), gothic);
  QFont::insertSubstitution(QStringLiteral("FixedSys"), gothic);
  QFont font(gothic, 9);
  font.setStyleHint(QFont::SansSerif);
  QApplication::setFont(font);
}

constexpr const char* kUsage =
    "usage: sorvanta [--profile DIR] [--year YYYY]\n"
    "\n"
    "  --profile DIR  the profile folder (settings, archives, race data);\n"
    "                 default $SORVANTA_PROFILE, else $XDG_DATA_HOME/sorvanta\n"
    "  --year YYYY    open the meeting list on another year than the current one\n"
    "  --version      print the version and end\n"
    "  --help         print this text and end\n";

// Without a display Qt would abort with a message about reinstalling: say
// what is missing and what to do instead.
bool hasDisplay(const CommandLine& cl) {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    if (!qEnvironmentVariableIsEmpty(name)) return true;
  return cl.platformGiven;
}

constexpr const char* kNoDisplay =
    "sorvanta: there is no display to open the window on (DISPLAY is not set).\n"
    "  Start it on a desktop, or under a virtual display:  xvfb-run -a sorvanta [--profile DIR]\n"
    "  The same data without a window:  sorvanta-cli --help\n";

}  // namespace

int main(int argc, char** argv) {
  // Help and version are answered before Qt starts: they need no display.
  const CommandLine cl = parseCommandLine(argc, argv);
  if (cl.help || cl.bad) {
    if (cl.bad) std::fprintf(stderr, "sorvanta: unknown option %s\n", cl.badOption.c_str());
    std::fputs(kUsage, cl.bad ? stderr : stdout);
    return cl.bad ? 2 : 0;
  }
  if (cl.version) {
    std::printf("sorvanta %s\n", sv::kAppVersion);
    return 0;
  }
  if (!hasDisplay(cl)) {
    std::fputs(kNoDisplay, stderr);
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("sorvanta");
  QApplication::setApplicationVersion(sv::kAppVersion);
  QCoreApplication::processEvents();

  setApplicationFont();
  sv::installJapaneseQtTexts(app);
  sv::MessageService& messages = sv::MessageService::instance();
  messages.configureFromEnvironment();
  messages.setTitle(sv::kAppBaseTitle);

  const std::string profile = sv::resolveProfileFolder(cl.profile);

  // A second copy on the same profile ends here, before anything is read or written.
  sv::InstanceLock lock(lockFilePath(profile));
  if (!lock.acquire()) {
    if (lock.heldElsewhere())
      messages.show(nullptr, "実行されています", sv::MsgIcon::Error);
    else
      messages.show(nullptr, QString::fromStdString(lockUnavailableMessage(lock)), sv::MsgIcon::Error);
    return 1;
  }

  std::unique_ptr<sv::SecretStore> secrets;
  if (qEnvironmentVariableIsSet("SORVANTA_NO_KEYRING"))
    secrets = std::make_unique<sv::MemorySecretStore>();
  else
    secrets = std::make_unique<sv::KeychainSecretStore>("sorvanta:" + QString::fromStdString(profile));

  sv::AppState state;
  // The keyring is opened when the number or PIN is first needed (the settings
  // dialog, a PAT start), not here: it may be slow or ask to be unlocked.
  const sv::SettingsLoadResult loaded =
      sv::loadSettings(profile, state.Setting, secrets.get(), sv::SecretRead::WhenNeeded);
  state.applyStartupSettings();
  messages.setTitle(QString::fromStdString(state.AppTitle));
  // The program still starts; the unreadable file is left as it is (saving refuses to replace it).
  if (!loaded.error.empty())
    messages.show(nullptr, QString::fromStdString(loaded.error), sv::MsgIcon::Warning);

  sv::SystemUrlOpener urls;
  sv::Application::Options options;
  options.profileFolder = profile;
  options.secrets = secrets.get();
  options.urls = &urls;
  sv::Application application(state, std::move(options));
  QObject::connect(&application, &sv::Application::quitRequested, &app, [] { QCoreApplication::exit(0); });
  sv::EndAfterFirstPaint endAfterFirstPaint("sv::frmMain");
  if (qEnvironmentVariableIsSet("SORVANTA_END_AFTER_FIRST_PAINT"))
    app.installEventFilter(&endAfterFirstPaint);
  application.start(cl.year);
  // The start (PAT's automatic start included) may already have ended with
  // the window closed: there is nothing left to wait for then.
  if (!application.mainWindow().isVisible()) return 0;
  return app.exec();
}
