#pragma once
// The settings record and its file "Sorvantatav.ini" in the profile folder.
// Field names are the file's keys. The PAT subscriber number and PIN are held
// in memory here but stored in a SecretStore, never in the file.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

class SecretStore;

// The folder slots of Settings::Dir, in the order of the settings file's keys
// (kDirKeys): Dir[DirSlot::Den] is the race card folder.
struct DirSlot {
  enum Slot : std::size_t {
    Lzh = 0,  // "LzhDir": where archives are unpacked from
    Den,      // "DenDir": race cards and horses
    Sei,      // "SeiDir": results
    Rtf,      // "RtfDir": forecast odds
    Stf,      // "StfDir": jockeys and trainers
    Pat,      // "PatDir": the PAT program's folder (bet logs, account files)
    Odds,     // "OddsDir": files saved by PAT (odds, results, weights)
    Save,     // "SaveDir": PAT capture archives
    PatBet,   // "PatBet": bet files
    Zove,     // "Zove": prediction texts
  };
};

struct Settings {
  // The folders by DirSlot. Each ends with "/" when not empty.
  std::array<std::string, 10> Dir;
  std::string PatNum;    // PAT subscriber number, 8 characters
  std::string PassWord;  // PAT PIN, 4 characters
  int PatType = 0;       // 0 "PAT98/95", 1 "PAT95"
  int Kido = 0;          // 1: start PAT at program start
  int PatEnd = 0;        // 1: end PAT at program end
  int WaitA = 0;         // PAT start-up wait step 0..9
  int WaitB = 0;         // PAT key-sending wait step 0..9
  int WakOdds = 0;       // display order of the bracket odds window
  int UmaOdds = 0;       // display order of the quinella and wide odds windows
  int OddsType = 0;      // 1: batch prediction and bet history use PAT odds
  int WideLH = 0;        // kept and written back
  int LzhBackUp = 0;     // 1: keep a backup of each archive after unpacking
  std::string Money;     // bet amount in yen, as text
  // Not a key of the file: true while PatNum and PassWord have not been read
  // from the secret store yet (a load with SecretRead::WhenNeeded); readSecrets reads them.
  bool secretsPending = false;

  // Window positions in twips. 32-bit in memory (a second monitor exceeds 16 bits).
  int frmMainTop = 0, frmMainLeft = 0;
  int frmBetTop = 0, frmBetLeft = 0;
  int frmDenTop = 0, frmDenLeft = 0;
  int frmSeiTop = 0, frmSeiLeft = 0;
  int frmWakTop = 0, frmWakLeft = 0;
  int frmUmaTop = 0, frmUmaLeft = 0;
  int frmWideTop = 0, frmWideLeft = 0;
  int frmNinkiTop = 0, frmNinkiLeft = 0;
  int frmSchTop = 0, frmSchLeft = 0;
  int frmUmaInfTop = 0, frmUmaInfLeft = 0;
  int frmRaceTop = 0, frmRaceLeft = 0;
  int frmZenTop = 0, frmZenLeft = 0;
  int WindowState = 0;  // 2 when the news window was closed maximized

  bool operator==(const Settings&) const = default;
};

// File keys of Dir[0..9], in order.
inline constexpr std::array<std::string_view, 10> kDirKeys = {
    "LzhDir=", "DenDir=",  "SeiDir=",  "RtfDir=", "StfDir=",
    "PatDir=", "OddsDir=", "SaveDir=", "PatBet=", "Zove="};

static_assert(kDirKeys[DirSlot::Lzh] == "LzhDir=" && kDirKeys[DirSlot::Den] == "DenDir=" &&
              kDirKeys[DirSlot::Sei] == "SeiDir=" && kDirKeys[DirSlot::Rtf] == "RtfDir=" &&
              kDirKeys[DirSlot::Stf] == "StfDir=" && kDirKeys[DirSlot::Pat] == "PatDir=" &&
              kDirKeys[DirSlot::Odds] == "OddsDir=" && kDirKeys[DirSlot::Save] == "SaveDir=" &&
              kDirKeys[DirSlot::PatBet] == "PatBet=" && kDirKeys[DirSlot::Zove] == "Zove=");

// Keys of the two secrets in the SecretStore.
inline constexpr const char* kSecretPatNum = "PatNum";
inline constexpr const char* kSecretPassWord = "PassWord";

// Full path of the settings file inside a profile folder.
std::string settingsFilePath(const std::string& profileFolder);

// The lines of a settings file as read: at most 200, line 0 is the title.
// lookUp returns the text after the first "=" of the last line (not line 0)
// that begins with the key (case-sensitive; blanks before the key are
// allowed), the whole line when it has no "=", and empty when no line does.
class IniLines {
 public:
  static constexpr std::size_t kMaxLines = 200;
  IniLines() = default;
  explicit IniLines(std::vector<std::string> lines);
  // Decodes CP932 file content (CR LF lines), keeping the first 200 lines.
  static IniLines fromBytes(std::string_view bytes);
  std::string lookUp(std::string_view key) const;
  bool contains(std::string_view key) const;
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

struct SettingsLoadResult {
  bool fileFound = false;
  // The file still held a subscriber number or PIN; the values were moved
  // to the secret store.
  bool legacySecretsFound = false;
  // The old values were also erased from the file (only when the store keeps
  // them; a read-only file is rewritten read-only).
  bool legacySecretsErased = false;
  // The file is there but cannot be read (permissions, I/O error, not a
  // regular file): nothing was loaded, and saveSettings will not replace it.
  std::string error;
};

// Load: fills s from the file (its first 200 lines, at most 4 MiB); a missing
// file leaves s unchanged except for
// the subscriber number and PIN, which always come from the secret store.
// Values still found in the file are decoded, handed to the store and, when
// the store keeps them, erased from the file. secrets may be null.
// With SecretRead::WhenNeeded the store is not read at load (opening a
// keyring can be slow or ask the user to unlock it): s.secretsPending is set
// and readSecrets reads them when they are first needed. Values still found
// in the file are handed to the store at load all the same.
enum class SecretRead { AtLoad, WhenNeeded };
SettingsLoadResult loadSettings(const std::string& profileFolder, Settings& s, SecretStore* secrets,
                                SecretRead when = SecretRead::AtLoad);

// Reads the subscriber number and PIN that a WhenNeeded load left unread
// (nothing when none are pending). secrets may be null.
void readSecrets(Settings& s, SecretStore* secrets);

// Applies the load rules to already-read lines (no secret handling).
void applySettingsLines(const IniLines& ini, Settings& s);

// The exact lines Save writes. PatNum= and PassWord= are always empty.
std::vector<std::string> settingsFileLines(const Settings& s, std::string_view appTitle,
                                           std::string_view appVersion);

// Save: rewrites the whole file (CP932, CR LF, owner-only, atomically) and
// refuses to replace a file that exists but cannot be read, or that its
// owner marked read-only (the error says so);
// then stores the subscriber number and PIN in the secret store (or removes
// them when they are not 8 and 4 characters), unless they were never read
// from it (s.secretsPending: the store still holds them unchanged). A save
// whose file is not written stores no secret either. Returns an error text,
// empty on success.
std::string saveSettings(const std::string& profileFolder, const Settings& s, std::string_view appTitle,
                         std::string_view appVersion, SecretStore* secrets);

// The save at exit. A file its owner marked read-only was kept on purpose:
// nothing is said when all that goes unsaved is what the program remembers by
// itself (window places, the stake, odds order, archive backup); an error
// when settings the user changed in this session (the settings dialog's
// values, the number or PIN) are lost. Otherwise as saveSettings.
std::string saveSettingsAtExit(const std::string& profileFolder, const Settings& s, std::string_view appTitle,
                               std::string_view appVersion, SecretStore* secrets);

// Decoding of the subscriber number and PIN as older files stored them:
// a value that is 8 characters after trimming and half-width conversion is
// put back into plain order; anything else is returned unchanged.
std::string decodeStoredPatNum(std::string_view stored);
std::string decodeStoredPassWord(std::string_view stored);

// A subscriber number worth keeping: 8 characters after trimming and
// half-width conversion (returned converted); otherwise empty.
std::string normalisedPatNum(std::string_view value);
// A PIN worth keeping: 4 characters after the same conversion; otherwise empty.
std::string normalisedPassWord(std::string_view value);

// Creates every missing folder of a "/"-separated path; failures are ignored.
// Always true.
bool createFolderPath(std::string_view path);
// True when the path names an existing directory; false on any error.
bool folderExists(std::string_view path);

// A folder value as stored: trimmed blanks, "/" appended when missing, and
// a bare "/" becomes empty.
std::string normaliseFolderEntry(std::string_view value);

}  // namespace sv
