/*
 * Gives RaceHeaderRecord the ".de1" offsets and adds the members that only the race card header
 * has. Those members are the five prize amounts, 28 ten-byte runner slots from byte 497, and file
 * names built from the meeting and race bytes. Den_Read replaces the record bytes only when the
 * read succeeds, so every accessor then reads the new race.
 */
#include "tavdata/records/tavDen1.h"

#include "core/Shared.h"
#include "core/text/Cp932.h"
#include "core/text/Utf8.h"
#include "core/text/Width.h"
#include "tavdata/codes/CodeTables.h"
#include "tavdata/records/RecordFile.h"

namespace sv {
namespace {

// RaceHeaderRecord keeps a pointer to this table, not a copy. The table has static storage, so it
// outlives every tavDen1.
constexpr RaceHeaderLayout kDen1Layout{
    .place = 22,
    .tokubetu = 23,
    .heichiJump = 24,
    .kai = 25,
    .raceName = 28,
    .raceNameRyaku = 58,
    .grade = 72,
    .juryo = 73,
    .jokenFuka = 93,
    .jokenFuka2 = 95,
    .jokenAgeKind = 97,
    .jokenAge = 98,
    .classCode = 99,
    .sibaDirt = 104,
    .rightLeft = 105,
    .uchiSoto = 106,
    .couse = 107,
    .kyori = 108,
    .courseRecord = 113,
    .distanceRecord = 166,
    .kyoriRecBa = 219,
    .raceRecord = 221,
    .raceRecBa = 274,
    .fukaSyokin = 321,
    .maeuri = 330,
    .startTime = 331,
    .tosu = 336,
    .torikesi = 338,
    .yosoTime = 340,
    .pace = 348,
    .makeDate = 349,
};

}  // namespace

tavDen1::tavDen1() : RaceHeaderRecord(kDen1Layout) {}
tavDen1::tavDen1(std::string record) : RaceHeaderRecord(kDen1Layout, std::move(record)) {}

bool tavDen1::Den_Read(const std::string& path, long long index) {
  auto bytes = readFixedRecord(path, kRecordLength, index);
  if (!bytes) return false;
  rec_ = std::move(*bytes);
  return true;
}

std::string tavDen1::BabaCodeJra() const {
  return CnvBabaJra(f(0, 2));
}
std::string tavDen1::JuryoSyosai() const {
  return CnvArea(f(75, 18));
}

std::string tavDen1::Syokin(int i) const {
  if (i < 1 || i > 5) return {};
  // There are five 9-byte prize entries from byte 276, and only the first five characters of each
  // are read. For i=2 the entry starts at 276 + 9 = 285. The number is written with thousands
  // separators before RightAlign.
  const std::string head = charLeft(f(276 + 9 * static_cast<std::size_t>(i - 1), 9), 5);
  return RightAlign(rec::thousands(clampedWhole(leadingNumber(head))), 0, 6);
}
std::string tavDen1::Wak(int i) const {
  if (i < 1 || i > 28) return {};
  // Each runner slot is 10 bytes: frame (1 byte), horse number (2) and horse code (7). For i=3
  // these are read at 517, 518 and 520.
  return f(497 + 10 * static_cast<std::size_t>(i - 1), 1);
}
std::string tavDen1::Uma(int i) const {
  if (i < 1 || i > 28) return {};
  return f(498 + 10 * static_cast<std::size_t>(i - 1), 2);
}
std::string tavDen1::UmaCode(int i) const {
  if (i < 1 || i > 28) return {};
  return f(500 + 10 * static_cast<std::size_t>(i - 1), 7);
}

std::string tavDen1::BetName() const {
  return charRight(Year(), 2) + "年" + Month() + "月" + Day() + "日";
}
std::string tavDen1::PatFile() const {
  // The names are made of the racecourse code, then bytes 8–9 and 10–11 in hexadecimal. For
  // example, "05" and "11" give "5" and "B".
  return BabaCodeJra() + rec::hexOf(f(8, 2)) + rec::hexOf(f(10, 2)) + ".jra";
}
std::string tavDen1::PatFileSei() const {
  // This name adds the year's last digit, bytes 6–7 in hexadecimal, and the race number in
  // hexadecimal.
  return BabaCodeJra() + charRight(Year(), 1) + rec::hexOf(f(6, 2)) + rec::hexOf(f(8, 2)) +
         rec::hexOf(RaceNo()) + ".jra";
}
std::string tavDen1::PatBackUp() const {
  return Baba() + toFullWidth(rec::hexOf(f(8, 2))) + "日" + f(10, 2);
}

}  // namespace sv
