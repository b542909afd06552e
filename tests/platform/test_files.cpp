/*
 * Exercises the platform file helpers: reading that accepts only regular files within a byte limit
 * and reports errno values, atomic replacement through temporary files, keeping read-only targets
 * on request, all-or-nothing batches, and removal of temporaries left by ended processes. Each
 * test works in its own mkdtemp folder that TearDown deletes, and names() lists that folder sorted
 * so a test can prove that no temporary file was left behind.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/Files.h"
#include "support/WriteFailure.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char tmpl[] = "/tmp/sv-files-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  static void put(const fs::path& p, const std::string& bytes) {
    std::ofstream(p, std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// The id of a process that has ended.
pid_t goneProcess() {
  // The child exits at once and waitpid reaps it, so the returned id belongs to no running process
  // unless the system hands it out again.
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

}  // namespace

TEST_F(FilesTest, SpecialFilesAreRefusedWithoutBlocking) {
  // A FIFO with no writer would block an ordinary open for reading; the cases expect an immediate
  // ENODEV instead, and /dev/zero, a device with endless data, is refused the same way.
  ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir_ / "folder");
  put(dir_ / "big", std::string(100, 'x'));
  struct Case {
    fs::path path;
    std::size_t limit;
    int error;
  };
  const Case cases[] = {
      {dir_ / "fifo", kDefaultReadLimit, ENODEV},
      {"/dev/zero", kDefaultReadLimit, ENODEV},
      {dir_ / "folder", kDefaultReadLimit, EISDIR},
      {dir_ / "missing", kDefaultReadLimit, ENOENT},
      {dir_ / "big", 99, EFBIG},
  };
  for (const Case& c : cases) {
    FileRead r = readRegularFile(c.path, c.limit);
    EXPECT_EQ(r.error, c.error) << c.path;
    EXPECT_TRUE(r.bytes.empty());
  }
  EXPECT_EQ(fileErrorText(ENODEV), "not a regular file");
  // The limit is inclusive: the 100-byte file fails with a limit of 99 but reads whole with a
  // limit of 100.
  EXPECT_EQ(readRegularFile(dir_ / "big", 100).bytes, std::string(100, 'x'));
  EXPECT_TRUE(readRegularFile(dir_ / "missing").missing());
}

TEST_F(FilesTest, AtomicWritesReplaceAndLeaveNoTemporaryFile) {
  put(dir_ / "a.txt", "old");
  EXPECT_EQ(writeFileAtomic(dir_ / "a.txt", "new"), "");
  EXPECT_EQ(readRegularFile(dir_ / "a.txt").bytes, "new");
  {
    // While this guard lives the write is made to fail; the failed write must leave the previous
    // content and no temporary file.
    test::FailingWrites failing;
    EXPECT_NE(writeFileAtomic(dir_ / "a.txt", "newer"), "");
  }
  EXPECT_EQ(readRegularFile(dir_ / "a.txt").bytes, "new");
  EXPECT_EQ(names(), std::vector<std::string>{"a.txt"});

  // Linking without replacing: a taken name is reported, the content goes to a free one.
  AtomicFile f(dir_, "x");
  ASSERT_TRUE(f.write("bet"));
  // commitWithoutReplacing returns an errno value, 0 on success, and the same AtomicFile may try
  // another name after EEXIST.
  EXPECT_EQ(f.commitWithoutReplacing(dir_ / "a.txt"), EEXIST);
  EXPECT_EQ(f.commitWithoutReplacing(dir_ / "b.txt"), 0);
  EXPECT_EQ(readRegularFile(dir_ / "b.txt").bytes, "bet");
  EXPECT_EQ(readRegularFile(dir_ / "a.txt").bytes, "new");
  EXPECT_EQ(names(), (std::vector<std::string>{"a.txt", "b.txt"}));
}

// A target its owner marked read-only is kept when the writer is asked to
// (by its mode bits: the superuser could write it), and replaced otherwise.
TEST_F(FilesTest, AReadOnlyTargetIsKeptWhenAsked) {
  struct Case {
    const char* name;
    fs::perms mode;
    ReadOnlyTarget readOnly;
    bool replaced;
  };
  const fs::perms r = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  const Case cases[] = {
      {"r444", r, ReadOnlyTarget::Keep, false},
      {"r400", fs::perms::owner_read, ReadOnlyTarget::Keep, false},
      {"w644", r | fs::perms::owner_write, ReadOnlyTarget::Keep, true},
      {"w200", fs::perms::owner_write, ReadOnlyTarget::Keep, true},
      {"r444-replace", r, ReadOnlyTarget::Replace, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = dir_ / c.name;
    put(target, "old");
    fs::permissions(target, c.mode, fs::perm_options::replace);
    const std::string error =
        writeFileAtomic(target, "new", fs::perms::owner_read | fs::perms::owner_write, c.readOnly);
    EXPECT_EQ(error.empty(), c.replaced) << error;
    if (!c.replaced) {
      EXPECT_NE(error.find(target.string() + " is read-only"), std::string::npos) << error;
    }
    // owner_read is added so the w200 case, which has no read bit, can be read back to check its
    // content.
    fs::permissions(target, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(readRegularFile(target).bytes, c.replaced ? "new" : "old");
    if (!c.replaced) {
      EXPECT_EQ(fs::status(target).permissions(), c.mode);
    }
  }
  // Through a link the file it names decides; a missing target is written.
  fs::permissions(dir_ / "r444", r, fs::perm_options::replace);
  fs::create_symlink(dir_ / "r444", dir_ / "link");
  // Through the symlink the read-only file it points at decides, so Keep refuses, and the link
  // itself stays a link rather than turning into a regular file.
  EXPECT_NE(writeFileAtomic(dir_ / "link", "new", std::nullopt, ReadOnlyTarget::Keep), "");
  EXPECT_TRUE(fs::is_symlink(dir_ / "link"));
  EXPECT_EQ(writeFileAtomic(dir_ / "fresh", "new", std::nullopt, ReadOnlyTarget::Keep), "");
  std::vector<std::string> expected = {"fresh", "link", "r400", "r444", "r444-replace", "w200", "w644"};
  EXPECT_EQ(names(), expected);  // no temporary file left behind
}

TEST_F(FilesTest, ABatchIsReplacedTogetherOrNotAtAll) {
  put(dir_ / "one", "1");
  put(dir_ / "two", "2");
  // The second file's folder is missing: with allOrNothing neither is replaced.
  auto errors =
      writeFilesAtomic({{dir_ / "one", "new 1"}, {dir_ / "nowhere" / "two", "new 2"}}, std::nullopt, true);
  // The third argument asks for all or nothing; one error string comes back per file, and both are
  // set because the batch failed as a whole.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0], "");
  EXPECT_NE(errors[1], "");
  EXPECT_EQ(readRegularFile(dir_ / "one").bytes, "1");
  EXPECT_EQ(names(), (std::vector<std::string>{"one", "two"}));

  errors = writeFilesAtomic({{dir_ / "one", "new 1"}, {dir_ / "two", "new 2"}}, std::nullopt, true);
  EXPECT_EQ(errors, (std::vector<std::string>{"", ""}));
  EXPECT_EQ(readRegularFile(dir_ / "two").bytes, "new 2");
}

TEST_F(FilesTest, TemporaryFilesOfEndedWritersAreRemovedByTheNextWrite) {
  const pid_t gone = goneProcess();
  // Temporary names have the form dot, target name, ~sorvanta-, writer pid, dash, suffix; the
  // stale one names the reaped child, the live one the test's parent process, and the foreign one
  // lacks the marker.
  const std::string stale =
      "." + std::string("Sorvantatav.ini") + "~sorvanta-" + std::to_string(gone) + "-AbC123";
  const std::string live = ".x.de1~sorvanta-" + std::to_string(::getppid()) + "-AbC123";  // a running process
  const std::string foreign = ".x.de1.AbC123";                                            // not ours
  for (const auto& n : {stale, live, foreign}) put(dir_ / n, "t");
  pid_t pid = 0;
  EXPECT_TRUE(isTemporaryName(stale, &pid));
  EXPECT_EQ(pid, gone);
  // Rejected shapes: a two-character suffix, no leading dot, an empty pid and a pid containing a
  // letter.
  for (const char* other :
       {".x~sorvanta-12-ab", "x~sorvanta-12-abcdef", ".x~sorvanta--abcdef", ".x~sorvanta-1a-abcdef"})
    EXPECT_FALSE(isTemporaryName(other)) << other;

  EXPECT_EQ(writeFileAtomic(dir_ / "Sorvantatav.ini", "s"), "");
  // Writing any file in the folder removes the stale temporary only: the live writer's and the
  // foreign file stay.
  EXPECT_EQ(names(), (std::vector<std::string>{foreign, live, "Sorvantatav.ini"}));

  // A day-old one goes even when its process id is in use again.
  put(dir_ / (".y~sorvanta-" + std::to_string(::getppid()) + "-AbC123"), "t");
  // Aged to 25 hours, the live temporary counts as stale despite its running pid, while the fresh
  // .y one just created stays, so exactly one is removed.
  fs::last_write_time(dir_ / live, fs::file_time_type::clock::now() - std::chrono::hours(25));
  EXPECT_EQ(removeStaleTemporaries(dir_), 1);
  EXPECT_FALSE(fs::exists(dir_ / live));
}
