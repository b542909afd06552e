#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/AppState.h"
#include "core/FileIo.h"
#include "core/Identity.h"
#include "core/Profile.h"
#include "core/Settings.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "platform/SecretStore.h"

namespace fs = std::filesystem;
using namespace sv;

namespace {

class TempProfile {
 public:
  TempProfile() {
    path_ = fs::temp_directory_path() /
            ("sv-settings-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempProfile() { fs::remove_all(path_); }
  std::string folder() const { return path_.string() + "/"; }
  std::string file() const { return (path_ / kSettingsFileName).string(); }
  // Writes UTF-8 lines as the CP932 CR LF file.
  void write(const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += utf8ToCp932(l) + "\r\n";
    std::ofstream(file(), std::ios::binary) << bytes;
  }
  std::string bytes() const { return readFileBytes(file()).value_or(""); }

 private:
  fs::path path_;
  static inline int counter_ = 0;
};

Settings load(const TempProfile& p, SecretStore* store = nullptr) {
  Settings s;
  loadSettings(p.folder(), s, store);
  return s;
}

}  // namespace

TEST(SettingsFile, SaveWritesEveryLineInOrder) {
  Settings s;
  s.Dir[0] = "/home/u/lzh/";
  s.Dir[1] = "/data/den/";
  s.Dir[2] = "   ";
  s.Dir[9] = "/data/ゾーブ/";
  s.PatNum = "12345678";
  s.PassWord = "4321";
  s.PatType = 0;
  s.OddsType = 1;
  s.WaitA = 3;
  s.WaitB = 9;
  s.Kido = 1;
  s.PatEnd = 1;
  s.WakOdds = 2;
  s.UmaOdds = 1;
  s.WideLH = -1;
  s.LzhBackUp = 1;
  s.Money = "1200";
  s.frmMainTop = 70000;  // beyond 16 bits: a second monitor
  s.frmMainLeft = -30;
  s.frmZenLeft = 15;
  s.WindowState = 2;

  const std::vector<std::string> expected = {"Sorvanta for TAV + PAT98/95",
                                             std::string("Version=") + kAppVersion,
                                             "",
                                             "[JRA PAT for Win 98/95]",
                                             "PatType=0",
                                             "OddsType=1",
                                             "",
                                             "[Dir Directory]",
                                             "LzhDir=/home/u/lzh/",
                                             "DenDir=/data/den/",
                                             "SeiDir=",
                                             "RtfDir=",
                                             "StfDir=",
                                             "PatDir=",
                                             "OddsDir=",
                                             "SaveDir=",
                                             "PatBet=",
                                             "Zove=/data/ゾーブ/",
                                             "",
                                             "[Private]",
                                             "PatNum=",
                                             "PassWord=",
                                             "",
                                             "[Pat Wait]",
                                             "WaitA=3",
                                             "WaitB=9",
                                             "",
                                             "[Option]",
                                             "Kido=1",
                                             "PatEnd=1",
                                             "WakOdds=2",
                                             "UmaOdds=1",
                                             "WideLH=-1",
                                             "LzhBackUp=1",
                                             "Money=1200",
                                             "",
                                             "[Preview Window]",
                                             "frmMainTop=70000",
                                             "frmMainLeft=-30",
                                             "frmBetTop=0",
                                             "frmBetLeft=0",
                                             "frmDenTop=0",
                                             "frmDenLeft=0",
                                             "frmSeiTop=0",
                                             "frmSeiLeft=0",
                                             "frmWakTop=0",
                                             "frmWakLeft=0",
                                             "frmUmaTop=0",
                                             "frmUmaLeft=0",
                                             "frmWideTop=0",
                                             "frmWideLeft=0",
                                             "frmNinkiTop=0",
                                             "frmNinkiLeft=0",
                                             "frmSchTop=0",
                                             "frmSchLeft=0",
                                             "frmUmaInfTop=0",
                                             "frmUmaInfLeft=0",
                                             "frmRaceTop=0",
                                             "frmRaceLeft=0",
                                             "frmZenTop=0",
                                             "frmZenLeft=15",
                                             "",
                                             "WindowState=2"};

  TempProfile p;
  MemorySecretStore store;
  ASSERT_EQ(saveSettings(p.folder(), s, appTitle(s.PatType), kAppVersion, &store), "");

  std::string bytes = p.bytes();
  std::string want;
  for (const auto& l : expected) want += utf8ToCp932(l) + "\r\n";
  std::vector<std::string_view> got = splitLines(bytes);
  ASSERT_EQ(got.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(cp932ToUtf8(got[i]), expected[i]) << "line " << i + 1;
  EXPECT_EQ(bytes, want);

  // Owner-only file; the secrets went to the store, not the file.
  EXPECT_EQ(fs::status(p.file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(bytes.find("12345678"), std::string::npos);
  EXPECT_EQ(bytes.find("4321"), std::string::npos);
  EXPECT_EQ(store.get(kSecretPatNum), "12345678");
  EXPECT_EQ(store.get(kSecretPassWord), "4321");

  // And back: what was saved loads unchanged (a blank folder stays empty).
  Settings back = load(p, &store);
  Settings want2 = s;
  want2.Dir[2] = "";
  EXPECT_EQ(back, want2);
}

TEST(SettingsFile, EditionLineFollowsPatType) {
  Settings s;
  for (auto [type, header] : std::vector<std::pair<int, std::string>>{
           {0, "[JRA PAT for Win 98/95]"}, {1, "[JRA PAT for Win 95]"}, {2, ""}, {-1, ""}}) {
    s.PatType = type;
    auto lines = settingsFileLines(s, appTitle(type), kAppVersion);
    if (header.empty()) {
      EXPECT_EQ(lines[3], "PatType=" + std::to_string(type));
      EXPECT_EQ(lines.size(), 62u);
    } else {
      EXPECT_EQ(lines[3], header);
      EXPECT_EQ(lines.size(), 63u);
    }
  }
  EXPECT_EQ(appTitle(0), "Sorvanta for TAV + PAT98/95");
  EXPECT_EQ(appTitle(1), "Sorvanta for TAV + PAT95");
  EXPECT_EQ(appTitle(7), "Sorvanta for TAV");
}

TEST(SettingsFile, MissingFileKeepsInitialValues) {
  TempProfile p;
  Settings s;
  s.Money = "";
  SettingsLoadResult r = loadSettings(p.folder(), s, nullptr);
  EXPECT_FALSE(r.fileFound);
  EXPECT_EQ(s, Settings{});
  EXPECT_EQ(s.Money, "");
  EXPECT_FALSE(fs::exists(p.file()));

  // The secrets do not depend on the file.
  MemorySecretStore store;
  store.set(kSecretPassWord, "1234");
  Settings withStore;
  loadSettings(p.folder(), withStore, &store);
  EXPECT_EQ(withStore.PassWord, "1234");
  EXPECT_EQ(withStore.PatNum, "");
}

TEST(SettingsFile, MoneyAndNumbersAreNormalised) {
  struct Case {
    std::string line;
    std::string money;
  };
  for (const Case& c : std::vector<Case>{{"Money=abc", "100"},
                                         {"Money=250", "250"},
                                         {"Money=0100", "100"},
                                         {"Money=0", "100"},
                                         {"Money= 300yen", "300"},
                                         {"Money=2.50", "2.5"},
                                         {"Other=1", "100"}}) {
    TempProfile p;
    p.write({"title", c.line});
    EXPECT_EQ(load(p).Money, c.money) << c.line;
  }

  TempProfile p;
  p.write({"title", "WaitA=7x", "WaitB=abc", "Kido= 1", "PatEnd=2.5", "WakOdds=3.5", "frmDenTop=-120",
           "frmDenLeft=99999", "WindowState=2", "PatType=-1"});
  Settings s = load(p);
  EXPECT_EQ(s.WaitA, 7);
  EXPECT_EQ(s.WaitB, 0);
  EXPECT_EQ(s.Kido, 1);
  EXPECT_EQ(s.PatEnd, 2);   // rounded half to even
  EXPECT_EQ(s.WakOdds, 4);  // rounded half to even
  EXPECT_EQ(s.frmDenTop, -120);
  EXPECT_EQ(s.frmDenLeft, 99999);
  EXPECT_EQ(s.WindowState, 2);
  EXPECT_EQ(s.PatType, -1);
}

TEST(SettingsFile, FoldersGetTheirSeparator) {
  TempProfile p;
  p.write({"title", "DenDir=/data/den", "SeiDir=/data/sei/", "RtfDir=", "StfDir= /with blank ", "Zove=相対"});
  Settings s = load(p);
  EXPECT_EQ(s.Dir[1], "/data/den/");
  EXPECT_EQ(s.Dir[2], "/data/sei/");
  EXPECT_EQ(s.Dir[3], "");
  EXPECT_EQ(s.Dir[4], " /with blank /");  // taken unchanged, not trimmed
  EXPECT_EQ(s.Dir[9], "相対/");
  EXPECT_EQ(s.Dir[0], "");
}

TEST(SettingsFile, LookUpRules) {
  // The first line is never searched; the last line beginning with the key
  // wins (a comment holding it is no match); lines after the 200th are not read.
  std::vector<std::string> lines = {"DenDir=/first/line", "DenDir=/a", "; x DenDir=/b", "SeiDir=/s"};
  while (lines.size() < 199) lines.push_back("filler");
  lines.push_back("WaitA=5");  // line 200
  lines.push_back("WaitB=6");  // line 201
  lines.push_back("SeiDir=/late");
  TempProfile p;
  p.write(lines);
  Settings s = load(p);
  EXPECT_EQ(s.Dir[1], "/a/");
  EXPECT_EQ(s.Dir[2], "/s/");
  EXPECT_EQ(s.WaitA, 5);
  EXPECT_EQ(s.WaitB, 0);

  IniLines ini({"Money=900", "x=1", "Kido", "Kido", "  Zove=/z/", "XZove=/no/"});
  EXPECT_EQ(ini.lookUp("Zove="), "/z/");  // blanks before a key are allowed, a longer key is another key
  EXPECT_EQ(ini.lookUp("Money="), "");
  EXPECT_EQ(ini.lookUp("x="), "1");
  EXPECT_EQ(ini.lookUp("Kido"), "Kido");  // a line without "=" gives the whole line
  EXPECT_EQ(ini.lookUp("kido"), "");      // case-sensitive
  EXPECT_EQ(IniLines::fromBytes(std::string(250, '\n')).lines().size(), 200u);
}

TEST(SettingsSecrets, LegacyValuesMoveToTheStoreAndLeaveTheFile) {
  // Old files kept the subscriber number rearranged (stored character k is
  // plain character {3,6,0,5,1,7,2,4}[k]) and the PIN at positions 2,3,6,7
  // in the order 3rd, 1st, 4th, 2nd, with filler digits elsewhere.
  const std::string storedNum = "47162835";    // plain 12345678
  const std::string storedPin = "59４8273１";  // plain 8143 (full-width digits are accepted)
  EXPECT_EQ(decodeStoredPatNum(storedNum), "12345678");
  EXPECT_EQ(decodeStoredPassWord(storedPin), "8143");
  EXPECT_EQ(decodeStoredPatNum(" 1234567 "), " 1234567 ");  // not 8 characters: unchanged
  EXPECT_EQ(decodeStoredPassWord("123"), "123");

  const std::vector<std::string> file = {"title", "[Private]", "PatNum=" + storedNum, "PassWord=" + storedPin,
                                         "Money=500"};
  {
    // A keyring takes the values; the file keeps every other byte.
    TempProfile p;
    p.write(file);
    MemorySecretStore store;
    store.setPersistent(true);
    Settings s;
    SettingsLoadResult r = loadSettings(p.folder(), s, &store);
    EXPECT_TRUE(r.legacySecretsFound);
    EXPECT_TRUE(r.legacySecretsErased);
    EXPECT_EQ(s.PatNum, "12345678");
    EXPECT_EQ(s.PassWord, "8143");
    EXPECT_EQ(store.get(kSecretPatNum), "12345678");
    EXPECT_EQ(store.get(kSecretPassWord), "8143");
    EXPECT_EQ(p.bytes(), "title\r\n[Private]\r\nPatNum=\r\nPassWord=\r\nMoney=500\r\n");
    EXPECT_EQ(fs::status(p.file()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);

    // Next start: the values come from the store.
    Settings again;
    EXPECT_FALSE(loadSettings(p.folder(), again, &store).legacySecretsFound);
    EXPECT_EQ(again.PatNum, "12345678");
    EXPECT_EQ(again.PassWord, "8143");
  }
  {
    // A store that forgets at exit: the values are used but the file is left alone.
    TempProfile p;
    p.write(file);
    const std::string before = p.bytes();
    MemorySecretStore store;
    Settings s;
    SettingsLoadResult r = loadSettings(p.folder(), s, &store);
    EXPECT_TRUE(r.legacySecretsFound);
    EXPECT_FALSE(r.legacySecretsErased);
    EXPECT_EQ(s.PassWord, "8143");
    EXPECT_EQ(p.bytes(), before);
  }
}

namespace {

// A persistent store that counts how often it was used.
class CountingStore : public MemorySecretStore {
 public:
  CountingStore() { setPersistent(true); }
  std::optional<std::string> get(const std::string& key) override {
    ++uses;
    return MemorySecretStore::get(key);
  }
  bool set(const std::string& key, const std::string& value) override {
    ++uses;
    return MemorySecretStore::set(key, value);
  }
  bool remove(const std::string& key) override {
    ++uses;
    return MemorySecretStore::remove(key);
  }
  int uses = 0;
};

}  // namespace

TEST(SettingsSecrets, ReadWhenNeededLeavesTheStoreAloneUntilTheValuesAreNeeded) {
  // Whatever the file, a deferred load followed by readSecrets gives what a
  // load that reads the store at once gives.
  struct Case {
    const char* what;
    std::vector<std::string> file;  // empty: no settings file
    int usesAtLoad;                 // legacy values are handed to the store at load all the same
  };
  const Case cases[] = {
      {"no settings file", {}, 0},
      {"no secrets in the file", {"title", "[Private]", "PatNum=", "PassWord=", "Money=500"}, 0},
      {"a legacy PIN in the file", {"title", "[Private]", "PatNum=", "PassWord=59４8273１"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempProfile p;
    if (!c.file.empty()) p.write(c.file);
    CountingStore eagerStore;
    eagerStore.MemorySecretStore::set(kSecretPatNum, "12345678");
    eagerStore.MemorySecretStore::set(kSecretPassWord, "1234");
    Settings eager;
    loadSettings(p.folder(), eager, &eagerStore);

    if (!c.file.empty()) p.write(c.file);  // the eager load may have erased legacy values
    CountingStore store;
    store.MemorySecretStore::set(kSecretPatNum, "12345678");
    store.MemorySecretStore::set(kSecretPassWord, "1234");
    Settings s;
    loadSettings(p.folder(), s, &store, SecretRead::WhenNeeded);
    EXPECT_EQ(store.uses, c.usesAtLoad);
    EXPECT_TRUE(s.secretsPending);

    // Saving before they were read keeps the stored values as they are.
    ASSERT_EQ(saveSettings(p.folder(), s, "t", "v", &store), "");
    EXPECT_EQ(store.uses, c.usesAtLoad);
    EXPECT_EQ(store.MemorySecretStore::get(kSecretPatNum), "12345678");

    readSecrets(s, &store);
    EXPECT_FALSE(s.secretsPending);
    EXPECT_EQ(s.PatNum, eager.PatNum);
    EXPECT_EQ(s.PassWord, eager.PassWord);
    const int uses = store.uses;
    readSecrets(s, &store);  // once only
    EXPECT_EQ(store.uses, uses);

    // Once read, saving stores them as before.
    s.PassWord = "9876";
    ASSERT_EQ(saveSettings(p.folder(), s, "t", "v", &store), "");
    EXPECT_EQ(store.MemorySecretStore::get(kSecretPassWord), "9876");
  }
}

TEST(SettingsSecrets, SaveKeepsOnlyWellFormedValues) {
  struct Case {
    std::string patNum, pin;
    std::optional<std::string> storedNum, storedPin;
  };
  for (const Case& c : std::vector<Case>{{"12345678", "1234", "12345678", "1234"},
                                         {" １２３４５６７８ ", "１２３４", "12345678", "1234"},
                                         {"1234567", "123", std::nullopt, std::nullopt},
                                         {"", "", std::nullopt, std::nullopt}}) {
    TempProfile p;
    MemorySecretStore store;
    store.set(kSecretPatNum, "old");
    store.set(kSecretPassWord, "old");
    Settings s;
    s.PatNum = c.patNum;
    s.PassWord = c.pin;
    ASSERT_EQ(saveSettings(p.folder(), s, "t", "v", &store), "");
    EXPECT_EQ(store.get(kSecretPatNum), c.storedNum) << c.patNum;
    EXPECT_EQ(store.get(kSecretPassWord), c.storedPin) << c.pin;
  }
}

TEST(SettingsFolders, CreateFolderPathMakesEveryLevel) {
  TempProfile p;
  const std::string deep = p.folder() + "a/b//c/d  ";
  EXPECT_FALSE(folderExists(p.folder() + "a"));
  EXPECT_TRUE(createFolderPath(deep));
  EXPECT_TRUE(folderExists(p.folder() + "a/b/c/d"));
  EXPECT_TRUE(folderExists(p.folder() + "a/b/c/d/"));
  EXPECT_FALSE(folderExists(p.folder() + "a/b/c/d/e"));

  // A file in the way: the walk goes on and still reports success.
  std::ofstream(p.folder() + "file") << "x";
  EXPECT_TRUE(createFolderPath(p.folder() + "file/sub/"));
  EXPECT_FALSE(folderExists(p.folder() + "file"));
  EXPECT_FALSE(folderExists(""));

  EXPECT_EQ(normaliseFolderEntry("  /x/y "), "/x/y/");
  EXPECT_EQ(normaliseFolderEntry("/x/"), "/x/");
  EXPECT_EQ(normaliseFolderEntry("   "), "");
  EXPECT_EQ(normaliseFolderEntry("/"), "");
}

TEST(AppStateTest, StartupCopiesAndTitle) {
  AppState st;
  st.Setting.PatType = 1;
  st.Setting.Dir[1] = "/den/";
  st.Setting.Dir[5] = "/pat/";
  st.Setting.Dir[6] = "/odds/";
  st.applyStartupSettings();
  EXPECT_EQ(st.AppTitle, "Sorvanta for TAV + PAT95");
  EXPECT_EQ(st.EditionSuffix, " + PAT95");
  EXPECT_EQ(st.AppVersion, kAppVersion);
  st.applyStartupSettings();
  EXPECT_EQ(st.AppTitle, "Sorvanta for TAV + PAT95");  // never repeated
  st.Setting.Dir[1] = "/new/";
  EXPECT_EQ(st.DenPath, "/den/");
  EXPECT_EQ(st.PatPath, "/pat/");
  EXPECT_EQ(st.OddsPath, "/odds/");
}

TEST(SettingsFile, FolderValuesHoldingOtherKeysSurviveSaveAndLoad) {
  // Each folder holds the text of another key; after a save and a load every
  // folder is still its own.
  Settings s;
  for (std::size_t i = 0; i < kDirKeys.size(); ++i)
    s.Dir[i] = "/v" + std::to_string(i) + "/" + std::string(kDirKeys[(i + 1) % kDirKeys.size()]) + "x/";
  s.Money = "300";
  TempProfile p;
  ASSERT_EQ(saveSettings(p.folder(), s, "t", "v", nullptr), "");
  Settings loaded = load(p);
  EXPECT_EQ(loaded.Dir, s.Dir);
  EXPECT_EQ(loaded.Money, "300");
}

TEST(SettingsFile, NumbersOutOfRangeAreClamped) {
  struct Case {
    const char* line;
    int Settings::*field;
    int expected;
  };
  const Case cases[] = {
      {"WaitA=99999999999999999999", &Settings::WaitA, INT_MAX},
      {"frmMainTop=1e300", &Settings::frmMainTop, INT_MAX},
      {"frmMainLeft=-1e300", &Settings::frmMainLeft, INT_MIN},
      {"WaitB=1e309", &Settings::WaitB, INT_MAX},  // beyond a double: still the largest, not 0
      {"Kido=-9223372036854775808", &Settings::Kido, INT_MIN},
      {"PatEnd=2147483648", &Settings::PatEnd, INT_MAX},
  };
  for (const Case& c : cases) {
    TempProfile p;
    p.write({"title", c.line});
    EXPECT_EQ(load(p).*(c.field), c.expected) << c.line;
  }
  // An amount beyond a double is no amount (found by the settings fuzzer: it read as "inf").
  for (const char* money : {"Money=1e309", "Money=0250\r1e309", "Money=-1e999"}) {
    TempProfile p;
    p.write({"title", money});
    EXPECT_EQ(load(p).Money, "100") << money;
  }
  EXPECT_EQ(leadingInteger("1e20"), LLONG_MAX);
  EXPECT_EQ(leadingInteger("-1e20"), -LLONG_MAX);
  EXPECT_EQ(leadingInteger(std::string(400, '9')), LLONG_MAX);
  EXPECT_EQ(clampedWhole(std::nan("")), 0);
  EXPECT_EQ(clampedWhole(9223372036854774784.0), 9223372036854774784LL);  // the largest double in range
}

namespace {
// Runs f in a child process as an unprivileged user (root reads every file);
// true when f returned true there.
template <typename F>
bool asUnprivilegedUser(F f) {
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    ::_exit(f() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TEST(SettingsFile, AFileThatCannotBeReadIsAnErrorAndIsNeverReplaced) {
  // A FIFO (opening it would block), a folder, and a file without read permission.
  TempProfile fifo, folder, locked;
  ASSERT_EQ(::mkfifo(fifo.file().c_str(), 0600), 0);
  fs::create_directory(folder.file());
  locked.write({"title", "DenDir=/keep/", "Money=900"});
  const std::string lockedBytes = locked.bytes();

  for (const TempProfile* p : {&fifo, &folder}) {
    Settings s;
    s.WaitA = 7;
    SettingsLoadResult r = loadSettings(p->folder(), s, nullptr);
    EXPECT_NE(r.error, "") << p->file();
    EXPECT_EQ(s.WaitA, 7);  // nothing loaded
    EXPECT_NE(saveSettings(p->folder(), Settings{}, "t", "v", nullptr), "");
  }
  EXPECT_TRUE(fs::is_fifo(fifo.file()));
  EXPECT_TRUE(fs::is_directory(folder.file()));

  // The profile belongs to the unprivileged user; only the file is unreadable.
  fs::permissions(locked.folder(), fs::perms::all, fs::perm_options::replace);
  ASSERT_EQ(::chown(locked.file().c_str(), 0, 0), 0);
  fs::permissions(locked.file(), fs::perms::none, fs::perm_options::replace);
  const std::string folderPath = locked.folder();
  EXPECT_TRUE(asUnprivilegedUser([&] {
    Settings s;
    SettingsLoadResult r = loadSettings(folderPath, s, nullptr);
    return r.error.find("Permission denied") != std::string::npos &&
           saveSettings(folderPath, s, "t", "v", nullptr).find("not replaced") != std::string::npos;
  }));
  fs::permissions(locked.file(), fs::perms::owner_read, fs::perm_options::replace);
  EXPECT_EQ(locked.bytes(), lockedBytes);
}

// A settings file its owner marked read-only is never replaced by a save and
// keeps its mode; only a subscriber number or PIN in the clear is erased from
// it, and it stays read-only.
TEST(SettingsFile, AReadOnlyFileIsKeptAsItIs) {
  TempProfile p;
  p.write({"title", "[Private]", "PatNum=47162835", "PassWord=59483271", "DenDir=/keep/", "Money=900"});
  const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  fs::permissions(p.file(), readOnly, fs::perm_options::replace);

  MemorySecretStore store;
  store.setPersistent(true);
  Settings s;
  SettingsLoadResult loaded = loadSettings(p.folder(), s, &store);
  EXPECT_EQ(loaded.error, "");
  EXPECT_TRUE(loaded.legacySecretsErased);
  EXPECT_EQ(p.bytes(), "title\r\n[Private]\r\nPatNum=\r\nPassWord=\r\nDenDir=/keep/\r\nMoney=900\r\n");
  EXPECT_EQ(fs::status(p.file()).permissions() & fs::perms::all, fs::perms::owner_read);
  const std::string before = p.bytes();

  s.Dir[DirSlot::Den] = "/changed/";
  const std::string error = saveSettings(p.folder(), s, "title", "v", &store);
  EXPECT_NE(error.find(p.file() + " is read-only; it was not replaced"), std::string::npos) << error;
  EXPECT_EQ(p.bytes(), before);
  EXPECT_EQ(fs::status(p.file()).permissions() & fs::perms::all, fs::perms::owner_read);

  // Writable again: saved as before, owner-only.
  fs::permissions(p.file(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(saveSettings(p.folder(), s, "title", "v", &store), "");
  EXPECT_EQ(load(p).Dir[DirSlot::Den], "/changed/");
  EXPECT_EQ(fs::status(p.file()).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// A save whose file is refused stores no number or PIN either: the settings
// and the secrets never part, and the message says so without the values.
TEST(SettingsFile, AReadOnlyFileKeepsTheStoredNumberAndPinToo) {
  TempProfile p;
  p.write({"title", "DenDir=/keep/"});
  fs::permissions(p.file(), fs::perms::owner_read, fs::perm_options::replace);
  MemorySecretStore store;
  store.setPersistent(true);
  store.set(kSecretPatNum, "11112222");
  store.set(kSecretPassWord, "3344");
  Settings s = load(p, &store);
  ASSERT_EQ(s.PassWord, "3344");

  // Unchanged secrets: the file's message alone.
  EXPECT_EQ(saveSettings(p.folder(), s, "title", "v", &store),
            p.file() + " is read-only; it was not replaced");
  s.PatNum = "87654321";
  s.PassWord = "9071";
  const std::string error = saveSettings(p.folder(), s, "title", "v", &store);
  EXPECT_EQ(error,
            p.file() + " is read-only; it was not replaced; the PAT number and PIN were not stored either");
  EXPECT_EQ(store.get(kSecretPatNum), "11112222");
  EXPECT_EQ(store.get(kSecretPassWord), "3344");

  fs::permissions(p.file(), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_EQ(saveSettings(p.folder(), s, "title", "v", &store), "");
  EXPECT_EQ(store.get(kSecretPatNum), "87654321");
  EXPECT_EQ(store.get(kSecretPassWord), "9071");
}

// At exit a read-only file was kept on purpose: what the program remembers by
// itself goes unsaved in silence; settings the user changed are said lost.
TEST(SettingsFile, SaveAtExitWarnsAboutAReadOnlyFileOnlyForTheUsersChanges) {
  struct Case {
    const char* what;
    void (*change)(Settings&);
    bool secretsRead;
    bool warned;
  };
  const Case cases[] = {
      {"nothing", [](Settings&) {}, true, false},
      {"window places and remembered values",
       [](Settings& s) {
         s.frmMainTop = 1200;
         s.frmDenLeft = 300;
         s.WindowState = 2;
         s.Money = "1000";
         s.LzhBackUp = 1;
         s.WakOdds = 1;
       },
       true, false},
      {"a folder", [](Settings& s) { s.Dir[DirSlot::Den] = "/other/"; }, true, true},
      {"the odds source", [](Settings& s) { s.OddsType = 1; }, true, true},
      {"a wait", [](Settings& s) { s.WaitB = 7; }, true, true},
      {"the PIN", [](Settings& s) { s.PassWord = "9071"; }, true, true},
      {"the number, never read", [](Settings& s) { s.PatNum.clear(); }, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempProfile p;
    p.write(
        {"title", "[Folder]", "DenDir=/keep/", "[Option]", "Money=500", "[Preview Window]", "frmMainTop=10"});
    fs::permissions(p.file(), fs::perms::owner_read, fs::perm_options::replace);
    const std::string before = p.bytes();
    MemorySecretStore store;
    store.setPersistent(true);
    store.set(kSecretPatNum, "11112222");
    store.set(kSecretPassWord, "3344");
    Settings s;
    loadSettings(p.folder(), s, &store, c.secretsRead ? SecretRead::AtLoad : SecretRead::WhenNeeded);
    c.change(s);
    const std::string error = saveSettingsAtExit(p.folder(), s, "title", "v", &store);
    if (c.warned)
      EXPECT_EQ(
          error,
          p.file() + " is read-only; it was not replaced, and the settings changed in this session are lost");
    else
      EXPECT_EQ(error, "");
    EXPECT_EQ(error.find("9071"), std::string::npos);
    EXPECT_EQ(p.bytes(), before);
    EXPECT_EQ(store.get(kSecretPassWord), "3344");
  }

  // A writable file is saved at exit as always, window places included.
  TempProfile p;
  p.write({"title", "DenDir=/keep/"});
  Settings s = load(p);
  s.frmMainTop = 1200;
  EXPECT_EQ(saveSettingsAtExit(p.folder(), s, "title", "v", nullptr), "");
  EXPECT_EQ(load(p).frmMainTop, 1200);
}

TEST(SettingsFile, AHugeFileIsReadOnlyAsFarAsItsFirstLines) {
  // A sparse file of 64 GiB: the first lines are read, the rest never is.
  TempProfile p;
  p.write({"title", "WaitA=5", "Money=700"});
  fs::resize_file(p.file(), std::uintmax_t{64} << 30);
  Settings s = load(p);
  EXPECT_EQ(s.WaitA, 5);
  EXPECT_EQ(s.Money, "700");

  // 10 MB of blank lines after the keys: the same, and a key after line 200 is not seen.
  TempProfile blank;
  std::string bytes = "title\r\nWaitB=3\r\n" + std::string(10'000'000, '\n') + "WaitA=9\r\n";
  std::ofstream(blank.file(), std::ios::binary) << bytes;
  Settings b = load(blank);
  EXPECT_EQ(b.WaitB, 3);
  EXPECT_EQ(b.WaitA, 0);
}
