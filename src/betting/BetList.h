#pragma once
// The bet list: every bet the user composes is one row, in order of addition.
// Plain model without Qt; the main window's list view binds to it through the
// change callback (or polls version()). Rows hold display texts only.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sv {

inline constexpr int kBetListLimit = 900;
inline constexpr const char* kBetLimitMessage = "最高９００ベットです。";
// Bets marked with this "other" text stay in the list but are not totalled.
inline constexpr const char* kBetExcludedMark = "×";

enum BetColumn : int {
  BetColVenue = 0,    // 馬場: racecourse name
  BetColRace = 1,     // 発走: race number
  BetColType = 2,     // 式別: 単勝 複勝 枠連 馬連 ﾜｲﾄﾞ
  BetColAxis = 3,     // 軸馬: horse or bracket; for a pair the smaller number
  BetColPartner = 4,  // 相手: for a pair the larger number, else empty
  BetColOdds = 5,     // ｵｯｽﾞ: odds text as shown where the bet was made
  BetColAmount = 6,   // 金額: stake in yen
  BetColOther = 7,    // その他: caption of the race or meeting
  BetColumnCount = 8,
};

enum class BetAlign { Left, Center, Right };

struct BetColumnInfo {
  const char* header;
  int widthTwips;
  BetAlign align;
};

// Headers, widths and alignment of the eight columns, in column order.
const std::array<BetColumnInfo, BetColumnCount>& betColumns();

struct BetRow {
  std::string venue;
  std::string race;
  std::string betType;
  std::string axis;
  std::string partner;
  std::string odds;
  std::string amount;
  std::string other;
  bool checked = false;
  bool selected = false;  // mirrors the view's selection; the view keeps it up to date

  // Text of a column (BetColumn), empty for an unknown column.
  const std::string& column(int col) const;
  std::string& column(int col);

 private:
  std::string* columnSlot(int col);  // nullptr for an unknown column
};

// What changed. The callback runs after the change; a view may simply reset.
struct BetListChange {
  enum Kind {
    RowsInserted,  // rows first..last were appended
    DataChanged,   // texts or check states of rows first..last changed
    Reset,         // rows were removed or the list was replaced: re-read everything
  };
  Kind kind = Reset;
  int first = 0;
  int last = -1;
};

// Items of the stake menu "投票額(&M)"; 5 and 8 are separators.
enum KaimeMenuItem : int {
  KaimeMenuStake0 = 0,  // 0..4: the five stake captions
  KaimeMenuStake4 = 4,
  KaimeMenuDeleteRows = 6,   // 行取消: remove checked or selected rows
  KaimeMenuDeleteAll = 7,    // 全取消
  KaimeMenuCheckAll = 9,     // 選択
  KaimeMenuUncheckAll = 10,  // 解除
};

// Captions of the five stake items for the stake box text: the stake and the
// stake plus 100, 200, 300, 400; "100" "300" "500" "1000" "2000" when the box is
// empty or 0.
std::array<std::string, 5> stakeMenuCaptions(std::string_view stakeBoxText);

// Whole-yen value of an amount text: trimmed, half-width, thousands separators
// ignored ("1,000" is 1000); 0 when it is not a number.
long long amountValue(std::string_view text);

class BetList {
 public:
  using ChangeCallback = std::function<void(const BetListChange&)>;

  // Result of addKaime.
  enum class AddResult { Added, Full };

  // The stake box text of the main window: every new row takes it as its amount,
  // and the stake menu captions come from it. The main window keeps it current.
  void setDefaultStake(std::string_view stakeBoxText) { defaultStake_ = std::string(stakeBoxText); }
  const std::string& defaultStake() const { return defaultStake_; }

  // Adds one bet (number2 empty for win and place). For a pair the smaller
  // number goes to 軸馬 and the larger to 相手. With 900 rows already present
  // nothing is added and Full is returned: the caller shows kBetLimitMessage
  // with a warning icon. On Added the caller brings the bet tab to the front.
  AddResult addKaime(std::string_view venue, std::string_view race, std::string_view betType,
                     std::string_view number1, std::string_view number2, std::string_view odds,
                     std::string_view other);

  // Stake menu command (KaimeMenuItem); separators and unknown items do nothing.
  void kaimeMenu(int index);
  // Removes the checked rows (index 0) or the selected rows (any other index).
  void delKaime(int index);

  int size() const { return static_cast<int>(rows_.size()); }
  bool empty() const { return rows_.empty(); }
  const BetRow& row(int i) const { return rows_.at(static_cast<std::size_t>(i)); }
  const std::vector<BetRow>& rows() const { return rows_; }

  void setChecked(int i, bool checked);
  // Selection belongs to the view: these two do not notify.
  void setSelected(int i, bool selected);
  // Replaces the whole selection (one flag per row; missing entries are false).
  void setSelection(const std::vector<bool>& selected);
  void setAmount(int i, std::string_view amount);
  void setText(int i, int column, std::string_view text);
  void setAllChecked(bool checked);
  // Amount of every checked or selected row.
  void setAmountOfMarked(std::string_view amount);
  void removeChecked();
  void removeSelected();
  void removeCheckedOrSelected();
  void clear();

  // Number of counted rows (other text not "×") and their total stake.
  int countedBets() const;
  long long totalStake() const;
  // Text of the status bar's last panel, e.g. "  3枚 合計   1,500円"; empty
  // when the list is empty.
  std::string showBetTotal() const;

  // Increases on every change; views may poll it.
  std::uint64_t version() const { return version_; }
  // One callback at a time; pass an empty function to stop.
  void setChangeCallback(ChangeCallback callback) { callback_ = std::move(callback); }

 private:
  template <class Pred>
  void removeIf(Pred pred);
  void notify(BetListChange::Kind kind, int first, int last);

  std::vector<BetRow> rows_;
  std::string defaultStake_;
  std::uint64_t version_ = 0;
  ChangeCallback callback_;
};

}  // namespace sv
