// Starting programs without a shell, following them and their children.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/LhaTestSupport.h"
#include "platform/Process.h"

namespace sv {
namespace {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Polls up to 200 times with 20 ms pauses, giving the condition about four seconds; returns false
// if it never holds.
bool waitUntil(const std::function<bool()>& done) {
  for (int i = 0; i < 200; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

TEST(Process, ArgumentsFolderAndEnvironmentReachTheChildAsGiven) {
  lhatest::TempDir dir;
  PosixProcessRunner runner;
  LaunchRequest request;
  request.program = "sh";
  // One argument with blanks and shell characters stays one argument.
  request.arguments = {"-c", "printf '%s|%s|%s' \"$(pwd)\" \"$XMODIFIERS\" \"$0\" > out.txt", "a b;$(x)"};
  request.workingFolder = dir.path().string();
  request.environment = {{"XMODIFIERS", "@im=none"}};
  std::string error;
  const auto pid = runner.start(request, error);
  ASSERT_TRUE(pid) << error;
  ASSERT_TRUE(waitUntil([&] { return !runner.running(*pid); }));
  // In sh -c the first argument after the script becomes $0, so the third field shows "a b;$(x)"
  // arrived as one unexpanded argument. The folder is compared in canonical form so symlinks in
  // the temp path cannot cause a mismatch.
  EXPECT_EQ(readAll(dir.path() / "out.txt"),
            std::filesystem::canonical(dir.path()).string() + "|@im=none|a b;$(x)");
}

TEST(Process, DescendantsBelongToTheStartedProcessOthersDoNot) {
  lhatest::TempDir dir;
  PosixProcessRunner runner;
  LaunchRequest request;
  request.program = "/bin/sh";
  // The shell backgrounds a sleep, writes its pid, then waits, so it stays running while that
  // child lives.
  request.arguments = {"-c", "sleep 30 & echo $! > child.txt; wait"};
  request.workingFolder = dir.path().string();
  std::string error;
  const auto pid = runner.start(request, error);
  ASSERT_TRUE(pid) << error;
  // readAll gives an empty string until child.txt exists and holds the pid.
  ASSERT_TRUE(waitUntil([&] { return !readAll(dir.path() / "child.txt").empty(); }));
  const long child = std::stol(readAll(dir.path() / "child.txt"));
  EXPECT_TRUE(runner.running(*pid));
  // A process counts as owned by itself, and a descendant by its ancestor, but not the reverse or
  // the unrelated test process.
  EXPECT_TRUE(runner.ownedBy(*pid, *pid));
  EXPECT_TRUE(runner.ownedBy(child, *pid));
  EXPECT_FALSE(runner.ownedBy(getpid(), *pid));
  EXPECT_FALSE(runner.ownedBy(*pid, child));
  // Ending the sleep lets wait return, so the shell exits too.
  kill(static_cast<pid_t>(child), SIGTERM);
  EXPECT_TRUE(waitUntil([&] { return !runner.running(*pid); }));
}

TEST(Process, MissingProgramsAreFoundMissing) {
  EXPECT_TRUE(findExecutable("sh"));
  EXPECT_FALSE(findExecutable("no-such-program-here"));
  EXPECT_FALSE(findExecutable("/no/such/wine"));
  PosixProcessRunner runner;
  std::string error;
  // Starting a missing program fails, and the error text names that program.
  EXPECT_FALSE(runner.start({"no-such-program-here", {}, {}, {}}, error));
  EXPECT_NE(error.find("no-such-program-here"), std::string::npos);
}

}  // namespace
}  // namespace sv
