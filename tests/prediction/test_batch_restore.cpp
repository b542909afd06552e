// Restoring a meeting's capture archive into the restore folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/FileIo.h"
#include "core/text/Cp932.h"
#include "pat/capture/ExtractSaved.h"
#include "platform/lha/Lha.h"
#include "support/TempPath.h"

namespace sv {
namespace {

namespace fs = std::filesystem;

TEST(ExtractSaved, RestoresTheMeetingsCopiesOnlyInsideTheRestoreFolder) {
  const fs::path root = svtest::freshTempFolder("restore_saved");
  // The restore folder starts with a stale top-level file and a file inside a subfolder.
  fs::create_directories(root / "save" / "Tmp" / "sub");
  const std::string save = (root / "save").string() + "/";
  writeFileAtomic(root / "save" / "Tmp" / "old.wak", "old");
  writeFileAtomic(root / "save" / "Tmp" / "sub" / "kept", "kept");
  // The third member's name climbs out of the restore folder and must be refused.
  const std::vector<lha::Member> members = {{utf8ToCp932("東京２日11.wak"), "wak"},
                                            {utf8ToCp932("東京２日11.sei"), "sei"},
                                            {"../escape.wak", "bad"}};
  writeFileAtomic(root / "save" / "東京20020302.lzh", lha::encodeArchive(members));

  const ExtractSavedResult r = ExtractSaved(save, "東京20020302");
  EXPECT_TRUE(r.archiveFound);
  EXPECT_NE(r.resultCode, 0);  // the unsafe member is refused and reported
  EXPECT_EQ(readFileBytes(root / "save" / "Tmp" / "東京２日11.wak"), "wak");
  EXPECT_EQ(readFileBytes(root / "save" / "Tmp" / "東京２日11.sei"), "sei");
  EXPECT_FALSE(fs::exists(root / "save" / "escape.wak"));
  // Extraction removes old.wak from Tmp but leaves the subfolder and its file.
  EXPECT_FALSE(fs::exists(root / "save" / "Tmp" / "old.wak"));
  EXPECT_TRUE(fs::exists(root / "save" / "Tmp" / "sub" / "kept"));

  // A missing archive leaves the restore folder empty; odd stems and an empty
  // capture folder setting touch nothing.
  EXPECT_FALSE(ExtractSaved(save, "東京19990101").archiveFound);
  EXPECT_FALSE(fs::exists(root / "save" / "Tmp" / "東京２日11.wak"));
  writeFileAtomic(root / "save" / "Tmp" / "again.wak", "x");
  // Empty, parent, climbing and nested stems find no archive.
  for (const char* stem : {"", "..", "../東京20020302", "a/b"})
    EXPECT_FALSE(ExtractSaved(save, stem).archiveFound);
  EXPECT_FALSE(ExtractSaved("", "東京20020302").archiveFound);
  // An empty capture folder gives an empty restore folder path, so nothing is cleared.
  PrepareRestoreFolder("");
  EXPECT_TRUE(fs::exists(root / "save" / "Tmp" / "again.wak"));
  EXPECT_EQ(restoreFolderOf(""), "");
  EXPECT_EQ(restoreFolderOf("/x/save/"), "/x/save/Tmp/");
}

}  // namespace
}  // namespace sv
