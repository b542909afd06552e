#pragma once
// One race card header record (779 bytes): one race of a meeting's ".de1"
// file. Each object holds its own record bytes; the objects of the current
// race are replaced, never edited. The members shared with the result header
// are those of RaceHeaderRecord.
#include <string>
#include <string_view>

#include "tavdata/records/RaceHeaderRecord.h"

namespace sv {

class tavDen1 : public RaceHeaderRecord {
 public:
  static constexpr std::size_t kRecordLength = 779;

  tavDen1();
  // An object over the given record bytes (tests, lists).
  explicit tavDen1(std::string record);

  // Reads record index (from 1) of the ".de1" file at path. Returns the
  // "loaded" flag: false for a missing file or a record past the end, and
  // the object keeps its old bytes then.
  bool Den_Read(const std::string& path, long long index);

  std::string BabaCodeJra() const;
  std::string JuryoSyosai() const;
  std::string Syokin(int i) const;  // i = 1..5
  std::string Wak(int i) const;     // i = 1..28
  std::string Uma(int i) const;
  std::string UmaCode(int i) const;

  std::string BetName() const;
  std::string PatFile() const;
  std::string PatFileSei() const;
  std::string PatBackUp() const;
};

}  // namespace sv
