// What the unpack dialog says after an unpack, and for a drive it cannot open.
#include <gtest/gtest.h>

#include "tavdata/unpack/UnpackBinding.h"

namespace {

using sv::unpack::UnpackOutcome;
using sv::unpack::UnpackResult;

// Builds the result of an unpack that wrote files: only the written list and whether the archive
// went to the backup folder are set, and the outcome, errors and extract problem keep their
// defaults.
UnpackResult written(std::vector<std::string> files, bool moved) {
  UnpackResult r;
  r.written = std::move(files);
  r.movedToBackup = moved;
  return r;
}

}  // namespace

// Each result below is built to reach one wording of unpackReport. The damaged and unsafe cases
// also carry an error, yet their expected text shows the extract problem instead. membersRefused
// picks the unsafe-name wording over the damaged-archive one.
TEST(UnpackReport, SaysWhatWasDoneOrWhyNot) {
  UnpackResult missing;
  missing.outcome = UnpackOutcome::FileMissing;
  UnpackResult ignored;
  ignored.outcome = UnpackOutcome::Ignored;
  UnpackResult damaged;
  damaged.extractProblem = "h020105.lzh: damaged archive (Truncated input file)";
  damaged.errors.add(sv::ErrPathFileAccess);
  UnpackResult unsafe;
  unsafe.extractProblem = "../x.kd2: leaves the destination folder";
  unsafe.membersRefused = true;
  unsafe.errors.add(sv::ErrPathFileAccess);
  UnpackResult failedStep;
  failedStep.errors.add(sv::ErrPathNotFound, "Path not found (/nowhere/)");

  // done is true only in the cases that wrote files.
  struct Case {
    const char* what;
    UnpackResult result;
    std::string message;
    bool done;
  };
  // In "written, kept" the four paths span two meetings, 中山20020105 and 京都20020105, and
  // Tav_Kisi.dat belongs to neither. That gives the report's counts of 2 meetings and 4 files.
  const Case cases[] = {
      {"missing file", missing, "File Err", false},
      {"name routes nowhere", ignored,
       "x.lzh は解凍しませんでした。\r\nこのファイル名からは解凍先のフォルダが決まりません。", false},
      {"damaged archive", damaged,
       "x.lzh を解凍できません。ファイルが壊れているか、途中までしかありません。\r\n理由: h020105.lzh: "
       "damaged "
       "archive (Truncated input file)",
       false},
      {"unsafe member", unsafe,
       "x.lzh を解凍できません。フォルダの外を指す名前のファイルが含まれています。\r\n理由: ../x.kd2: leaves "
       "the "
       "destination folder",
       false},
      {"a step failed", failedStep, "x.lzh\r\nERR 76 Path not found (/nowhere/)", false},
      {"written, kept",
       written({"/d/中山20020105.de1", "/d/中山20020105.de2", "/d/京都20020105.de1", "/d/Tav_Kisi.dat"},
               false),
       "x.lzh を解凍しました。\r\n開催 2 件、ファイル 4 件を書き込みました。\r\nx.lzh は移動していません。",
       true},
      {"written, moved", written({"/d/中山20020105.se1"}, true),
       "x.lzh を解凍しました。\r\n開催 1 件、ファイル 1 件を書き込みました。\r\nx.lzh は /p/OldLzh/ "
       "に移動しました。",
       true},
  };
  for (const Case& c : cases) {
    // The backup folder text appears in the message only when movedToBackup is set.
    const sv::UnpackMessage m = sv::unpackReport(c.result, "x.lzh", "/p/OldLzh/");
    EXPECT_EQ(m.message, c.message) << c.what;
    EXPECT_EQ(m.done, c.done) << c.what;
  }
}

// Codes 68 and 71 both give the ask-for-the-disk text. The other codes shown, 70 and 75, come back
// as the number followed by one fixed text.
TEST(UnpackReport, DriveErrors) {
  EXPECT_EQ(sv::driveErrorMessage(68), "ＦＤをセットしてください");
  EXPECT_EQ(sv::driveErrorMessage(71), "ＦＤをセットしてください");
  EXPECT_EQ(sv::driveErrorMessage(70), "70 予期せぬエラー");
  EXPECT_EQ(sv::driveErrorMessage(75), "75 予期せぬエラー");
}
