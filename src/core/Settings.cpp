#include "core/Settings.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <climits>
#include <filesystem>
#include <random>
#include <system_error>

#include "core/FileIo.h"
#include "core/Profile.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "platform/SecretStore.h"

namespace sv {

namespace {

namespace fs = std::filesystem;

// Older files stored the subscriber number with its 8 characters rearranged:
// stored character k is plain character kPatNumOrder[k].
constexpr std::array<int, 8> kPatNumOrder = {3, 6, 0, 5, 1, 7, 2, 4};
// ... and the PIN inside 8 characters: stored position kPinSlots[k] holds PIN
// character kPinOrder[k]; the other four positions were random filler digits.
constexpr std::array<int, 4> kPinSlots = {2, 3, 6, 7};
constexpr std::array<int, 4> kPinOrder = {2, 0, 3, 1};

// Window position keys and their fields, in file order.
struct IntField {
  std::string_view key;
  int Settings::*field;
};

constexpr std::array<IntField, 24> kPositionFields = {{
    {"frmMainTop=", &Settings::frmMainTop},     {"frmMainLeft=", &Settings::frmMainLeft},
    {"frmBetTop=", &Settings::frmBetTop},       {"frmBetLeft=", &Settings::frmBetLeft},
    {"frmDenTop=", &Settings::frmDenTop},       {"frmDenLeft=", &Settings::frmDenLeft},
    {"frmSeiTop=", &Settings::frmSeiTop},       {"frmSeiLeft=", &Settings::frmSeiLeft},
    {"frmWakTop=", &Settings::frmWakTop},       {"frmWakLeft=", &Settings::frmWakLeft},
    {"frmUmaTop=", &Settings::frmUmaTop},       {"frmUmaLeft=", &Settings::frmUmaLeft},
    {"frmWideTop=", &Settings::frmWideTop},     {"frmWideLeft=", &Settings::frmWideLeft},
    {"frmNinkiTop=", &Settings::frmNinkiTop},   {"frmNinkiLeft=", &Settings::frmNinkiLeft},
    {"frmSchTop=", &Settings::frmSchTop},       {"frmSchLeft=", &Settings::frmSchLeft},
    {"frmUmaInfTop=", &Settings::frmUmaInfTop}, {"frmUmaInfLeft=", &Settings::frmUmaInfLeft},
    {"frmRaceTop=", &Settings::frmRaceTop},     {"frmRaceLeft=", &Settings::frmRaceLeft},
    {"frmZenTop=", &Settings::frmZenTop},       {"frmZenLeft=", &Settings::frmZenLeft},
}};

constexpr std::array<IntField, 10> kNumberFields = {{
    {"OddsType=", &Settings::OddsType},
    {"PatType=", &Settings::PatType},
    {"WaitA=", &Settings::WaitA},
    {"WaitB=", &Settings::WaitB},
    {"Kido=", &Settings::Kido},
    {"PatEnd=", &Settings::PatEnd},
    {"WakOdds=", &Settings::WakOdds},
    {"UmaOdds=", &Settings::UmaOdds},
    {"WideLH=", &Settings::WideLH},
    {"LzhBackUp=", &Settings::LzhBackUp},
}};

int toInt(std::string_view value) {
  long long n = leadingInteger(value);
  return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX));
}

std::string line(std::string_view key, std::string_view value) {
  std::string s(key);
  s += value;
  return s;
}

std::string line(std::string_view key, int value) {
  return line(key, std::to_string(value));
}

// The 8 characters of a stored value worth decoding, or empty.
std::u32string eightChars(std::string_view stored) {
  std::u32string chars = toU32(toHalfWidth(trim(stored)));
  if (chars.size() != 8) return {};
  return chars;
}

// Empties the value of every line (except the first) holding one of the
// keys, leaving every other byte of the file as it was.
std::string eraseKeyValues(std::string_view bytes, std::initializer_list<std::string_view> keys) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t start = 0;
  bool first = true;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string_view::npos ? bytes.size() : end + 1;
    std::string_view whole = bytes.substr(start, end - start);
    std::size_t textLen = whole.size();
    while (textLen > 0 && (whole[textLen - 1] == '\n' || whole[textLen - 1] == '\r')) --textLen;
    std::string_view text = whole.substr(0, textLen);
    std::size_t cut = std::string_view::npos;
    if (!first) {
      for (std::string_view key : keys) {
        auto pos = text.find(key);
        if (pos != std::string_view::npos) cut = std::min(cut, pos + key.size());
      }
    }
    if (cut == std::string_view::npos) {
      out += whole;
    } else {
      out += text.substr(0, cut);
      out += whole.substr(textLen);
    }
    first = false;
    start = end;
  }
  return out;
}

}  // namespace

std::string settingsFilePath(const std::string& profileFolder) {
  return joinPath(profileFolder, kSettingsFileName);
}

IniLines::IniLines(std::vector<std::string> lines) : lines_(std::move(lines)) {
  if (lines_.size() > kMaxLines) lines_.resize(kMaxLines);
}

IniLines IniLines::fromBytes(std::string_view bytes) {
  // Split lazily: only the first 200 lines are ever cut out.
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size() && lines.size() < kMaxLines) {
    std::size_t lf = bytes.find('\n', start);
    std::size_t next = lf == std::string_view::npos ? bytes.size() : lf + 1;
    std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
    if (lf != std::string_view::npos && end > start && bytes[end - 1] == '\r') --end;
    lines.push_back(cp932ToUtf8(bytes.substr(start, end - start)));
    start = next;
  }
  return IniLines(std::move(lines));
}

namespace {
// A key line begins with its key (blanks before it are allowed); the key
// text elsewhere, in a comment or inside another key's value, is no match.
bool isKeyLine(std::string_view line, std::string_view key) {
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  return line.substr(i, key.size()) == key;
}
}  // namespace

std::string IniLines::lookUp(std::string_view key) const {
  for (std::size_t i = lines_.size(); i-- > 1;) {
    const std::string& l = lines_[i];
    if (!isKeyLine(l, key)) continue;
    auto eq = l.find('=');
    return eq == std::string::npos ? l : l.substr(eq + 1);
  }
  return {};
}

bool IniLines::contains(std::string_view key) const {
  for (std::size_t i = 1; i < lines_.size(); ++i)
    if (isKeyLine(lines_[i], key)) return true;
  return false;
}

void applySettingsLines(const IniLines& ini, Settings& s) {
  for (std::size_t i = 0; i < kDirKeys.size(); ++i) {
    std::string value = ini.lookUp(kDirKeys[i]);
    if (!value.empty() && value.back() != '/') value += '/';
    s.Dir[i] = value;
  }
  s.PatNum = ini.lookUp("PatNum=");
  s.PassWord = ini.lookUp("PassWord=");
  for (const IntField& f : kNumberFields) s.*(f.field) = toInt(ini.lookUp(f.key));
  double money = leadingNumber(ini.lookUp("Money="));
  if (!std::isfinite(money)) money = 0;  // beyond a double ("1e309"): no usable amount
  s.Money = money == 0 ? "100" : plainNumber(money);
  for (const IntField& f : kPositionFields) s.*(f.field) = toInt(ini.lookUp(f.key));
  s.WindowState = toInt(ini.lookUp("WindowState="));
  s.PatNum = decodeStoredPatNum(s.PatNum);
  s.PassWord = decodeStoredPassWord(s.PassWord);
}

namespace {

// How much of a settings file is read: its first 200 lines, and never more
// than 4 MiB (a real file is about 1.5 KB).
constexpr std::size_t kMaxSettingsBytes = std::size_t{4} << 20;

// The first lines of the file (up to kMaxLines), read in pieces so a huge
// file costs no more than the lines kept. wholeFile tells whether the end
// of the file was reached.
struct SettingsRead {
  std::string bytes;
  bool wholeFile = false;
  int error = 0;
};

SettingsRead readSettingsStart(const std::string& path) {
  SettingsRead r;
  int fd = openRegularFile(path);
  if (fd < 0) {
    r.error = errno;
    return r;
  }
  std::size_t lineEnds = 0;
  char buf[16 * 1024];
  while (lineEnds < IniLines::kMaxLines && r.bytes.size() < kMaxSettingsBytes) {
    ssize_t n = ::read(fd, buf, std::min(sizeof buf, kMaxSettingsBytes - r.bytes.size()));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      r.error = errno;
      break;
    }
    if (n == 0) {
      r.wholeFile = true;
      break;
    }
    lineEnds += static_cast<std::size_t>(std::count(buf, buf + n, '\n'));
    r.bytes.append(buf, static_cast<std::size_t>(n));
  }
  ::close(fd);
  // A line cut by the size limit is not read as a line.
  if (!r.wholeFile && lineEnds < IniLines::kMaxLines) {
    std::size_t lastEnd = r.bytes.rfind('\n');
    r.bytes.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
  }
  return r;
}

}  // namespace

SettingsLoadResult loadSettings(const std::string& profileFolder, Settings& s, SecretStore* secrets,
                                SecretRead when) {
  SettingsLoadResult result;
  const std::string path = settingsFilePath(profileFolder);
  SettingsRead read = readSettingsStart(path);
  if (read.error != 0) {
    if (read.error != ENOENT && read.error != ENOTDIR)
      result.error = "cannot read " + path + ": " + fileErrorText(read.error);
    // The secrets never lived in the file: they come from the store all the same.
    if (secrets && when == SecretRead::WhenNeeded) {
      s.PatNum.clear();
      s.PassWord.clear();
      s.secretsPending = true;
    } else if (secrets) {
      s.PatNum = secrets->get(kSecretPatNum).value_or("");
      s.PassWord = secrets->get(kSecretPassWord).value_or("");
    }
    return result;
  }
  result.fileFound = true;
  IniLines ini = IniLines::fromBytes(read.bytes);
  applySettingsLines(ini, s);

  if (!secrets) return result;
  bool kept = true;
  auto takeOver = [&](std::string& value, const char* key) {
    if (trim(value).empty()) {
      if (when == SecretRead::WhenNeeded)
        s.secretsPending = true;
      else
        value = secrets->get(key).value_or("");
      return;
    }
    result.legacySecretsFound = true;
    kept = secrets->set(key, value) && kept;
  };
  takeOver(s.PatNum, kSecretPatNum);
  takeOver(s.PassWord, kSecretPassWord);
  if (result.legacySecretsFound && kept && secrets->persistent() && read.wholeFile) {
    // Rewrite the file as it was, minus the two values. A secret in the clear
    // goes even from a file marked read-only, which stays read-only.
    std::string erased = eraseKeyValues(read.bytes, {"PatNum=", "PassWord="});
    const fs::perms perms =
        isReadOnlyFile(path) ? fs::perms::owner_read : fs::perms::owner_read | fs::perms::owner_write;
    result.legacySecretsErased = writeFileAtomic(path, erased, perms).empty();
  }
  return result;
}

void readSecrets(Settings& s, SecretStore* secrets) {
  if (!s.secretsPending) return;
  s.secretsPending = false;
  if (!secrets) return;
  // Values taken over from the file at load are already there.
  if (trim(s.PatNum).empty()) s.PatNum = secrets->get(kSecretPatNum).value_or("");
  if (trim(s.PassWord).empty()) s.PassWord = secrets->get(kSecretPassWord).value_or("");
}

std::vector<std::string> settingsFileLines(const Settings& s, std::string_view appTitle,
                                           std::string_view appVersion) {
  std::vector<std::string> out;
  out.emplace_back(appTitle);
  out.push_back(line("Version=", appVersion));
  out.emplace_back();
  if (s.PatType == 0) out.emplace_back("[JRA PAT for Win 98/95]");
  if (s.PatType == 1) out.emplace_back("[JRA PAT for Win 95]");
  out.push_back(line("PatType=", s.PatType));
  out.push_back(line("OddsType=", s.OddsType));
  out.emplace_back();
  out.emplace_back("[Dir Directory]");
  for (std::size_t i = 0; i < kDirKeys.size(); ++i)
    out.push_back(line(kDirKeys[i], trim(s.Dir[i]).empty() ? std::string() : s.Dir[i]));
  out.emplace_back();
  out.emplace_back("[Private]");
  out.emplace_back("PatNum=");
  out.emplace_back("PassWord=");
  out.emplace_back();
  out.emplace_back("[Pat Wait]");
  out.push_back(line("WaitA=", s.WaitA));
  out.push_back(line("WaitB=", s.WaitB));
  out.emplace_back();
  out.emplace_back("[Option]");
  out.push_back(line("Kido=", s.Kido));
  out.push_back(line("PatEnd=", s.PatEnd));
  out.push_back(line("WakOdds=", s.WakOdds));
  out.push_back(line("UmaOdds=", s.UmaOdds));
  out.push_back(line("WideLH=", s.WideLH));
  out.push_back(line("LzhBackUp=", s.LzhBackUp));
  out.push_back(line("Money=", s.Money));
  out.emplace_back();
  out.emplace_back("[Preview Window]");
  for (const IntField& f : kPositionFields) out.push_back(line(f.key, s.*(f.field)));
  out.emplace_back();
  out.push_back(line("WindowState=", s.WindowState));
  return out;
}

namespace {

// The number or PIN of s differs from what the store holds. Secrets never
// read in this session (pending) cannot have been changed in it.
bool secretsChanged(const Settings& s, SecretStore* secrets) {
  if (!secrets || s.secretsPending) return false;
  return normalisedPatNum(s.PatNum) != secrets->get(kSecretPatNum).value_or("") ||
         normalisedPassWord(s.PassWord) != secrets->get(kSecretPassWord).value_or("");
}

}  // namespace

std::string saveSettings(const std::string& profileFolder, const Settings& s, std::string_view appTitle,
                         std::string_view appVersion, SecretStore* secrets) {
  // A file that is there but cannot be read may hold settings this program
  // never saw: it is not replaced.
  const std::string path = settingsFilePath(profileFolder);
  if (int fd = openRegularFile(path); fd >= 0) {
    ::close(fd);
  } else if (errno != ENOENT && errno != ENOTDIR) {
    return "cannot read " + path + " (" + fileErrorText(errno) + "); it was not replaced";
  }
  // A new profile's folder is made on its first save.
  std::error_code ec;
  fs::create_directories(profileFolder, ec);
  // A file its owner marked read-only is kept as it is.
  std::string error =
      writeTextFileCp932(path, settingsFileLines(s, appTitle, appVersion),
                         fs::perms::owner_read | fs::perms::owner_write, ReadOnlyTarget::Keep);
  // The number and PIN are stored only with the file: a save that fails
  // stores nothing, so the settings and the secrets never part.
  if (!error.empty())
    return secretsChanged(s, secrets) ? error + "; the PAT number and PIN were not stored either" : error;
  if (secrets && !s.secretsPending) {
    std::string patNum = normalisedPatNum(s.PatNum);
    std::string pin = normalisedPassWord(s.PassWord);
    patNum.empty() ? secrets->remove(kSecretPatNum) : secrets->set(kSecretPatNum, patNum);
    pin.empty() ? secrets->remove(kSecretPassWord) : secrets->set(kSecretPassWord, pin);
  }
  return {};
}

namespace {

// What the user set in this session differs from what is kept: the settings
// dialog's values against the file, the number and PIN against the store.
// Window places and the other values the program remembers by itself
// (stake, odds order, archive backup) do not count.
bool userSettingsChanged(const Settings& onFile, const Settings& session, SecretStore* secrets) {
  Settings mixed = onFile;
  mixed.Dir = session.Dir;
  mixed.PatType = session.PatType;
  mixed.Kido = session.Kido;
  mixed.PatEnd = session.PatEnd;
  mixed.WaitA = session.WaitA;
  mixed.WaitB = session.WaitB;
  mixed.OddsType = session.OddsType;
  if (settingsFileLines(mixed, "", "") != settingsFileLines(onFile, "", "")) return true;
  return secretsChanged(session, secrets);
}

}  // namespace

std::string saveSettingsAtExit(const std::string& profileFolder, const Settings& s, std::string_view appTitle,
                               std::string_view appVersion, SecretStore* secrets) {
  const std::string path = settingsFilePath(profileFolder);
  if (isReadOnlyFile(path)) {
    Settings onFile;
    // Kept on purpose and nothing the user set is lost: nothing to say.
    if (loadSettings(profileFolder, onFile, nullptr).error.empty() &&
        !userSettingsChanged(onFile, s, secrets))
      return {};
    return path + " is read-only; it was not replaced, and the settings changed in this session are lost";
  }
  return saveSettings(profileFolder, s, appTitle, appVersion, secrets);
}

std::string decodeStoredPatNum(std::string_view stored) {
  std::u32string chars = eightChars(stored);
  if (chars.empty()) return std::string(stored);
  std::u32string plain(8, U' ');
  for (int k = 0; k < 8; ++k) plain[kPatNumOrder[k]] = chars[k];
  return toUtf8(plain);
}

std::string decodeStoredPassWord(std::string_view stored) {
  std::u32string chars = eightChars(stored);
  if (chars.empty()) return std::string(stored);
  std::u32string pin(4, U' ');
  for (int k = 0; k < 4; ++k) pin[kPinOrder[k]] = chars[kPinSlots[k]];
  return toUtf8(pin);
}

std::string normalisedPatNum(std::string_view value) {
  std::string s = toHalfWidth(trim(value));
  return charLength(s) == 8 ? s : std::string();
}

std::string normalisedPassWord(std::string_view value) {
  std::string s = toHalfWidth(trim(value));
  return charLength(s) == 4 ? s : std::string();
}

std::string normaliseFolderEntry(std::string_view value) {
  std::string s = trim(value);
  if (s.empty() || s.back() != '/') s += '/';
  return s == "/" ? std::string() : s;
}

bool createFolderPath(std::string_view path) {
  std::string p = trimRight(path);
  if (p.empty()) return true;
  if (p.back() != '/') p += '/';
  // The root of an absolute path is "/"; a relative path is walked from its start.
  std::size_t from = p.front() == '/' ? 1 : 0;
  for (std::size_t slash = p.find('/', from); slash != std::string::npos; slash = p.find('/', slash + 1)) {
    if (slash == 0 || p[slash - 1] == '/') continue;
    std::error_code ec;
    fs::path folder(p.substr(0, slash));
    if (!fs::is_directory(folder, ec)) fs::create_directory(folder, ec);
  }
  return true;
}

bool folderExists(std::string_view path) {
  if (path.empty()) return false;
  std::error_code ec;
  return fs::is_directory(fs::path(std::string(path)), ec);
}

}  // namespace sv
