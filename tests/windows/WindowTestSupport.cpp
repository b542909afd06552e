/*
 * A gtest global environment creates the one QApplication before any test runs and deletes it
 * after the last one. It also makes the shared MessageService answer every question automatically.
 * TempFolder builds each folder's name from the tag, the process id and a counter shared by the
 * process, so equal tags in one run or in parallel processes get distinct folders.
 * writeDemoArchives writes race-card archives only, with a fixed seed and four races per meeting.
 * readAll returns a file's bytes unchanged.
 */
#include "WindowTestSupport.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QFont>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/windows/MessageService.h"
#include "tavdata/sample/SampleOutput.h"

namespace svtest {

namespace {

// One QApplication for the whole test program, on the offscreen platform.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // An offscreen platform is set only when the caller has not chosen one.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // These are static because QApplication keeps references to argc and argv, which must stay
    // valid for its whole life.
    static int argc = 1;
    static char name[] = "test_windows";
    static char* argv[] = {name, nullptr};
    app_ = new QApplication(argc, argv);
    QApplication::setFont(QFont("IPAGothic", 9));
    // No test may block on a message box: unanswered questions get "Yes".
    sv::MessageService::instance().setAutoAnswer(true, sv::MsgAnswer::Yes);
  }
  void TearDown() override {
    delete app_;
    app_ = nullptr;
  }

 private:
  QApplication* app_ = nullptr;
};

// The registration runs during static initialisation, before main. gtest takes ownership of the
// environment object.
[[maybe_unused]] ::testing::Environment* const kQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new QtEnvironment);

}  // namespace

TempFolder::TempFolder(const std::string& tag) {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("sv_win_" + tag + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // Clears anything left by an earlier run that had the same process id and counter value.
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ec);
}

void writeDemoArchives(const std::filesystem::path& folder, int days) {
  sv::demo::DemoOptions options;
  options.seed = 7;
  options.days = days;
  options.racesPerMeeting = 4;
  const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(options);
  sv::demo::SampleOutput out(folder.string());
  for (const sv::demo::DemoRaceDay& day : world.days) sv::demo::writeRaceCardArchive(world, day, out);
  // A failed ASSERT here returns only from this helper, so the calling test goes on past it.
  ASSERT_TRUE(out.errors().empty());
}

std::string readAll(const std::filesystem::path& path) {
  // A missing or unreadable file yields an empty string.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace svtest
