// The program itself: a second copy on the same profile shows "実行されています"
// and ends before it reads or writes anything; a lock left by a crashed copy
// does not keep the next one out.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>

#include "WindowTestSupport.h"
#include "platform/qt/InstanceLock.h"

namespace fs = std::filesystem;

namespace {

class SingleInstanceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::permissions(runtime_.path(), fs::perms::owner_all, fs::perm_options::replace);
    std::ofstream(profile_.path() / "Sorvantatav.ini", std::ios::binary)
        << "Sorvanta for TAV\r\nVersion=4.0.1\r\nDenDir=/nowhere/\r\nMoney=300\r\n";
  }
  ~SingleInstanceTest() override {
    for (QProcess* p : started_) {
      p->kill();
      p->waitForFinished(5000);
      delete p;
    }
  }

  QProcess* start(const std::string& profile) { return start(profile, runtime_.path().string()); }
  QProcess* start(const std::string& profile, const std::string& runtime) {
    auto* p = new QProcess;
    started_.push_back(p);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.insert("SORVANTA_AUTO_ANSWER", "ok");
    env.insert("SORVANTA_NO_KEYRING", "1");
    p->setProcessEnvironment(env);
    p->start(SORVANTA_APP, {"--profile", QString::fromStdString(profile)});
    EXPECT_TRUE(p->waitForStarted(10000));
    return p;
  }

  // Waits until a copy holds the lock of a profile: the lock file exists and
  // already names its process (a copy killed before that leaves a lock no one
  // can tell is stale).
  // The lock file in the runtime folder (empty when there is none).
  fs::path lockFileOfRuntime() const {
    for (const auto& e : fs::directory_iterator(runtime_.path()))
      if (e.path().extension() == ".lock") return e.path();
    return {};
  }

  bool waitForLock(int expectedLocks) {
    for (int i = 0; i < 200; ++i) {
      int locks = 0;
      for (const auto& e : fs::directory_iterator(runtime_.path())) {
        std::error_code gone;
        const auto size = fs::file_size(e.path(), gone);
        locks += e.path().extension() == ".lock" && !gone && size > 0;
      }
      if (locks >= expectedLocks) return true;
      QTest::qWait(50);
    }
    return false;
  }

  std::set<std::string> profileEntries() {
    std::set<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(profile_.path())) names.insert(e.path().string());
    return names;
  }

  svtest::TempFolder runtime_{"runtime"};
  svtest::TempFolder profile_{"instance"};
  std::vector<QProcess*> started_;
};

}  // namespace

TEST_F(SingleInstanceTest, SecondCopyEndsWithoutTouchingTheProfile) {
  QProcess* first = start(profile_.folder());
  ASSERT_TRUE(waitForLock(1));
  const fs::path ini = profile_.path() / "Sorvantatav.ini";
  const std::string before = svtest::readAll(ini);
  const auto stamp = fs::last_write_time(ini);
  const auto entries = profileEntries();

  QProcess* second = start(profile_.folder());
  ASSERT_TRUE(second->waitForFinished(20000));
  EXPECT_EQ(second->exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(second->readAllStandardError()).contains("message: 実行されています"));
  EXPECT_EQ(svtest::readAll(ini), before);
  EXPECT_EQ(fs::last_write_time(ini), stamp);
  EXPECT_EQ(profileEntries(), entries);
  EXPECT_EQ(first->state(), QProcess::Running);

  // Another profile is another lock.
  svtest::TempFolder other("other");
  QProcess* third = start(other.folder());
  EXPECT_FALSE(third->waitForFinished(1500));
  EXPECT_EQ(third->state(), QProcess::Running);
}

TEST_F(SingleInstanceTest, LockOfACrashedCopyIsTakenOver) {
  QProcess* first = start(profile_.folder());
  ASSERT_TRUE(waitForLock(1));
  first->kill();  // no chance to remove its lock file
  ASSERT_TRUE(first->waitForFinished(5000));

  QProcess* next = start(profile_.folder());
  EXPECT_FALSE(next->waitForFinished(2000));
  EXPECT_EQ(next->state(), QProcess::Running);
  EXPECT_FALSE(QString::fromUtf8(next->readAllStandardError()).contains("実行されています"));
}

// A lock file no running copy holds but that does not name a process of this
// machine (left empty or garbled by a copy killed while making it, or written
// on a machine of another name) is taken over; a running copy's lock keeps
// refusing even when its file was garbled.
TEST_F(SingleInstanceTest, UnreadableOrForeignLockIsTakenOverUnlessACopyHoldsIt) {
  QProcess* first = start(profile_.folder());
  ASSERT_TRUE(waitForLock(1));
  const fs::path lockFile = lockFileOfRuntime();
  ASSERT_FALSE(lockFile.empty());

  // Garbled under the running copy: still its lock.
  { std::ofstream(lockFile, std::ios::binary | std::ios::in | std::ios::out) << "garbage\n"; }
  QProcess* refused = start(profile_.folder());
  ASSERT_TRUE(refused->waitForFinished(20000));
  EXPECT_EQ(refused->exitCode(), 1);
  EXPECT_TRUE(QString::fromUtf8(refused->readAllStandardError()).contains("message: 実行されています"));
  first->kill();
  ASSERT_TRUE(first->waitForFinished(5000));

  // Left just now (a copy may be making it: taken over after a moment), long
  // ago, or with a time in the future.
  struct Leftover {
    const char* content;
    std::chrono::hours age;
  };
  const Leftover leftovers[] = {{"", std::chrono::hours(0)},
                                {"garbage", std::chrono::hours(5)},
                                {"\n\n\n", std::chrono::hours(-24)},
                                {"999999\nsorvanta\nsome-other-host\n", std::chrono::hours(0)}};
  for (const Leftover& l : leftovers) {
    SCOPED_TRACE(std::string("lock file: ") + l.content);
    fs::remove(lockFile);
    std::ofstream(lockFile, std::ios::binary) << l.content;
    fs::last_write_time(lockFile, fs::file_time_type::clock::now() - l.age);
    QProcess* next = start(profile_.folder());
    // Taken over: the lock file names the new copy.
    bool taken = false;
    for (int i = 0; i < 200 && !taken && next->state() == QProcess::Running; ++i) {
      QTest::qWait(50);
      std::ifstream in(lockFile);
      std::string pid;
      taken = std::getline(in, pid) && pid == std::to_string(next->processId());
    }
    EXPECT_TRUE(taken);
    EXPECT_EQ(next->state(), QProcess::Running);
    EXPECT_FALSE(QString::fromUtf8(next->readAllStandardError()).contains("実行されています"));
    next->kill();
    ASSERT_TRUE(next->waitForFinished(5000));
  }
}

// A lock that cannot be made is told apart from one a running copy holds,
// with the reason, whoever runs the test (the superuser too).
TEST(InstanceLock, ALockThatCannotBeMadeIsNotTakenForARunningCopy) {
  svtest::TempFolder root("lockplaces");
  std::ofstream(root.path() / "file") << "x";
  fs::create_directories(root.path() / "folder.lock");
  struct Case {
    fs::path lock;
    std::string problem;
  };
  const Case cases[] = {{root.path() / "missing" / "a.lock", std::strerror(ENOENT)},
                        {root.path() / "file" / "a.lock", std::strerror(ENOTDIR)},
                        {root.path() / "folder.lock", "something other than a file is in its place"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lock.string());
    sv::InstanceLock lock(QString::fromStdString(c.lock.string()));
    EXPECT_FALSE(lock.acquire());
    EXPECT_FALSE(lock.heldElsewhere());
    EXPECT_EQ(lock.creationProblem(), c.problem);
  }
  EXPECT_TRUE(fs::is_directory(root.path() / "folder.lock"));  // left alone

  sv::InstanceLock first(QString::fromStdString((root.path() / "a.lock").string()));
  ASSERT_TRUE(first.acquire());
  sv::InstanceLock second(QString::fromStdString((root.path() / "a.lock").string()));
  EXPECT_FALSE(second.acquire());
  EXPECT_TRUE(second.heldElsewhere());
}

// The program without its lock names the lock file and the reason, and does
// not start: a second copy could not be kept off the profile.
TEST_F(SingleInstanceTest, ALockThatCannotBeMadeIsSaidAndTheProgramDoesNotStart) {
  QProcess* first = start(profile_.folder());
  ASSERT_TRUE(waitForLock(1));
  const fs::path lockFile = lockFileOfRuntime();
  ASSERT_FALSE(lockFile.empty());
  first->kill();
  ASSERT_TRUE(first->waitForFinished(5000));
  fs::remove(lockFile);
  fs::create_directories(lockFile);  // nothing can be locked there
  const auto entries = profileEntries();

  QProcess* next = start(profile_.folder());
  ASSERT_TRUE(next->waitForFinished(20000));
  EXPECT_EQ(next->exitCode(), 1);
  const QString err = QString::fromUtf8(next->readAllStandardError());
  EXPECT_FALSE(err.contains("実行されています")) << err.toStdString();
  EXPECT_TRUE(err.contains("message: cannot create the lock file " +
                           QString::fromStdString(lockFile.string()) +
                           ": something other than a file is in its place."))
      << err.toStdString();
  EXPECT_EQ(profileEntries(), entries);
  fs::remove_all(lockFile);
}

// Help and version need no display: they are answered before Qt starts; a
// start without a display says what is missing instead of aborting.
TEST(ProgramOptions, HelpAndVersionWithoutADisplay) {
  struct Case {
    QStringList args;
    int exitCode;
    QString out;
    QString err;
  };
  const Case cases[] = {{{"--version"}, 0, "sorvanta 4.0.1\n", ""},
                        {{"--help"}, 0, "usage: sorvanta [--profile DIR] [--year YYYY]", ""},
                        {{"--bogus"}, 2, "", "sorvanta: unknown option --bogus\nusage: sorvanta"},
                        {{}, 1, "", "sorvanta: there is no display"}};
  for (const Case& c : cases) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) env.remove(name);
    p.setProcessEnvironment(env);
    p.start(SORVANTA_APP, c.args);
    ASSERT_TRUE(p.waitForFinished(10000)) << c.args.join(' ').toStdString();
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << c.args.join(' ').toStdString();
    EXPECT_EQ(p.exitCode(), c.exitCode) << c.args.join(' ').toStdString();
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(c.out.isEmpty() ? out.isEmpty() : out.startsWith(c.out)) << out.toStdString();
    EXPECT_TRUE(c.err.isEmpty() ? err.isEmpty() : err.startsWith(c.err)) << err.toStdString();
  }
}
