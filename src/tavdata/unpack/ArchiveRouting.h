#pragma once
// Which TAV archive goes where. The archive's file name (without folder)
// selects the settings folder Dir[slot] that receives the per-meeting files;
// names of other shapes are ignored. The matching is done on the pattern
// first character + "*." + last three characters, in lower case, and on the
// first two characters for "lb" / "mb".
//
// Archive name (usual form: letter(s) + yymmdd + ".lzh"), the folder slot and the data files it holds:
//   h*.lzh, b*.lzh          DirSlot::Den  race cards and horses  tav_den1.kd2, tav_den2.kd2, tav_uma.kd2
//   i*.lzh, a*.lzh, k*.lzh  DirSlot::Sei  results                tav_sei1.kd2, tav_sei2.kd2
//   j*.lzh                  DirSlot::Rtf  forecast odds          tav_ods.kd2
//   lb*.lzh, mb*.lzh        DirSlot::Stf  jockeys and trainers   tav_kis.kd2 (-> Tav_Kisi.dat),
//                                                                 tav_kyu.kd2 (-> Tav_Chok.dat)
//   d*.lzh, e*.lzh          DirSlot::Pat                         tav_kod.kd2
//
// Every known data file found in an archive is handled whatever the archive's
// letter; the letter only chooses the folder. Examples: h020105.lzh, i020105.lzh,
// j020105.lzh, lb020105.lzh. Data files: Shift-JIS lines ending in CR LF, each
// line one record; a line's first two bytes are the racecourse code and the
// eight bytes from offset 12 its date (yyyymmdd).
#include <optional>
#include <string_view>

#include "core/Settings.h"

namespace sv::unpack {

inline constexpr int kDirRaceCards = DirSlot::Den;
inline constexpr int kDirResults = DirSlot::Sei;
inline constexpr int kDirForecastOdds = DirSlot::Rtf;
inline constexpr int kDirJockeysTrainers = DirSlot::Stf;
inline constexpr int kDirOther = DirSlot::Pat;

// Index into Settings::Dir of the folder the archive named fileName (no
// folder part) unpacks into; nullopt when the name selects none.
std::optional<int> archiveTargetDir(std::string_view fileName);

}  // namespace sv::unpack
