// The LHA writer checked against libarchive, lhasa and 7z; reading archives
// made by an independent archiver; unsafe members; damaged archives.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>

#include "LhaTestSupport.h"
#include "platform/lha/Crc16.h"
#include "platform/lha/Lh5Encoder.h"
#include "platform/lha/Lha.h"

namespace sv::lha {
namespace {

using namespace sv::lhatest;

// 0x5C, the trail byte here, is also the ASCII backslash, so a reader that split names on it would
// cut these names in two.
const std::string kSoCp932 = "\x83\x5C.txt";   // "ソ.txt": 0x5C is the trail byte
const std::string kHyoCp932 = "\x95\x5C.txt";  // "表.txt"

// Deterministic for a fixed seed: text records until at least 80 KiB, then 60 KiB of random bytes
// that do not compress, then filler, cut to exactly 204800 bytes, so the member holds stretches an
// LZ coder can shrink and stretches it cannot.
std::string mixedContent() {
  // About 200 KB: repetitive record-like text, random bytes, then text again.
  std::string s;
  for (int i = 0; s.size() < 80 * 1024; ++i)
    s +=
        "05" + std::to_string(20020105 + i % 7) + "  race " + std::to_string(i % 12 + 1) + " runner data\r\n";
  std::mt19937 rng(42);
  for (int i = 0; i < 60 * 1024; ++i) s.push_back(static_cast<char>(rng() & 0xFF));
  while (s.size() < 200 * 1024) s += std::string(300, 'x') + "tail ";
  s.resize(200 * 1024);
  return s;
}

// Five members with a fixed timestamp: an empty file, the two CP932 names, the large mixed member
// at index 3 and a short record file at index 4; the round-trip tests refer to those indexes.
std::vector<Member> sampleMembers() {
  std::vector<Member> m;
  m.push_back({"empty.kd2", "", 1000000000});
  m.push_back({kSoCp932, "so\r\n", 1000000000});
  m.push_back({kHyoCp932, std::string("\x95\x5C\r\n", 4), 1000000000});
  m.push_back({"big.bin", mixedContent(), 1000000000});
  m.push_back({"tav_den1.kd2", "05xxxxxxxxxx20020105 line\r\n", 1000000000});
  return m;
}

TEST(LhaCrc16, MatchesCrc16Arc) {
  // 0xBB3D is the standard check value of CRC-16/ARC for "123456789", and empty input yields the
  // zero initial value.
  EXPECT_EQ(crc16("123456789"), 0xBB3D);
  EXPECT_EQ(crc16(""), 0);
}

class LhaWriterRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test of this fixture starts from the same archive, written from sampleMembers into a
    // fresh temporary folder.
    members_ = sampleMembers();
    archive_ = dir_ / "sample.lzh";
    writeBytes(archive_, encodeArchive(members_));
  }
  TempDir dir_;
  fs::path archive_;
  std::vector<Member> members_;
};

TEST_F(LhaWriterRoundTrip, LibarchiveExtractsEveryMemberByteExact) {
  TempDir out;
  ExtractResult r = extractAll(archive_, out.path());
  ASSERT_TRUE(r.ok()) << r.firstProblem();
  auto files = treeContents(out.path());
  // extractAll writes the CP932 names as UTF-8, so the expected keys are the decoded names while
  // the contents stay byte-identical.
  std::map<std::string, std::string> expected = {{"empty.kd2", ""},
                                                 {"ソ.txt", "so\r\n"},
                                                 {"表.txt", std::string("\x95\x5C\r\n", 4)},
                                                 {"big.bin", members_[3].data},
                                                 {"tav_den1.kd2", members_[4].data}};
  EXPECT_EQ(files, expected);
}

TEST_F(LhaWriterRoundTrip, CompressesWhatShrinksAndStoresTheRest) {
  const std::string bytes = readBytes(archive_);
  // First member (empty) is stored; the 200 KB member is compressed well below its size.
  EXPECT_EQ(bytes.substr(2, 5), "-lh0-");
  EXPECT_NE(bytes.find("-lh5-"), std::string::npos);
  EXPECT_LT(bytes.size(), 120u * 1024);
  EXPECT_EQ(bytes.back(), '\0');

  // Random bytes do not shrink: stored as they are, and still read back.
  std::mt19937 rng(1);
  std::string noise;
  for (int i = 0; i < 4096; ++i) noise.push_back(static_cast<char>(rng() & 0xFF));
  const std::string stored = encodeArchive({{"noise.bin", noise, 0}});
  EXPECT_EQ(stored.substr(2, 5), "-lh0-");
  TempDir dir, out;
  writeBytes(dir / "n.lzh", stored);
  ASSERT_TRUE(extractAll(dir / "n.lzh", out.path()).ok());
  EXPECT_EQ(readBytes(out / "noise.bin"), noise);
}

TEST_F(LhaWriterRoundTrip, LhasaTestsAndExtractsByteExact) {
  if (!haveTool("lhasa")) GTEST_SKIP() << "lhasa not installed";
  // t tests the archive and xq extracts quietly into the current folder, hence the cd into the
  // scratch folder first.
  EXPECT_TRUE(run("lhasa t '" + archive_.string() + "'"));
  TempDir out;
  ASSERT_TRUE(run("cd '" + out.path().string() + "' && lhasa xq '" + archive_.string() + "'"));
  auto files = treeContents(out.path());
  std::map<std::string, std::string> expected;
  for (const auto& m : members_) expected[m.name] = m.data;  // lhasa keeps the raw CP932 names
  EXPECT_EQ(files, expected);
}

TEST_F(LhaWriterRoundTrip, SevenZipTestsAndExtractsByteExact) {
  if (!haveTool("7z")) GTEST_SKIP() << "7z not installed";
  EXPECT_TRUE(run("7z t '" + archive_.string() + "'"));
  TempDir out;
  ASSERT_TRUE(run("7z x -y -o'" + out.path().string() + "' '" + archive_.string() + "'"));
  auto files = treeContents(out.path());
  // Only the member count and the ASCII-named contents are checked by name.
  ASSERT_EQ(files.size(), members_.size());
  EXPECT_EQ(files["big.bin"], members_[3].data);
  EXPECT_EQ(files["empty.kd2"], "");
  EXPECT_EQ(files["tav_den1.kd2"], members_[4].data);
  // The Japanese names depend on 7z's code page handling; their contents must be intact.
  std::multiset<std::string> contents;
  for (const auto& [name, data] : files) contents.insert(data);
  EXPECT_EQ(contents.count("so\r\n"), 1u);
  EXPECT_EQ(contents.count(std::string("\x95\x5C\r\n", 4)), 1u);
}

TEST(LhaWriter, HeaderSizeEndingInZeroByteGetsAnExtraExtendedHeader) {
  // 26 fixed + 5 (CRC) + 3 + name + 5 (mode) = 256 for a 217-byte name.
  std::vector<Member> members = {{std::string(213, 'n') + ".kd2", "first\r\n", 1000000000},
                                 {"second.kd2", "second\r\n", 1000000000}};
  const std::string bytes = encodeArchive(members);
  // The first two bytes are the little-endian header size of the first member; with a 217-byte
  // name the plain total would be 256, whose low byte is zero, and the writer is expected to reach
  // 263 instead, after which libarchive and lhasa must still find both members.
  const unsigned size = static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8);
  EXPECT_NE(size & 0xFF, 0u);
  EXPECT_EQ(size, 263u);
  TempDir dir;
  writeBytes(dir / "a.lzh", bytes);
  TempDir out;
  ExtractResult r = extractAll(dir / "a.lzh", out.path());
  ASSERT_TRUE(r.ok()) << r.firstProblem();
  EXPECT_EQ(r.extracted.size(), 2u);
  if (haveTool("lhasa")) {
    TempDir out2;
    ASSERT_TRUE(run("cd '" + out2.path().string() + "' && lhasa xq '" + (dir / "a.lzh").string() + "'"));
    EXPECT_EQ(treeContents(out2.path()).size(), 2u);
  }
}

// Inputs that reach the encoder's corner cases: one distance symbol only,
// matches at the largest distance, many blocks, and skewed frequencies that
// need code lengths limited to 16 bits.
TEST(Lh5Encoder, CornerCasesReadBackExactly) {
  std::mt19937 rng(3);
  std::map<std::string, std::string> inputs;
  inputs["same byte"] = std::string(100000, 'a');
  for (int i = 0; i < 50000; ++i) inputs["two bytes"] += "ab";
  std::string block;
  for (int i = 0; i < 8191; ++i) block.push_back(static_cast<char>(rng() & 0xFF));
  inputs["far matches"] = block + block + block;
  for (int i = 0; i < 200000; ++i) inputs["two-letter noise"].push_back((rng() & 1) ? 'x' : 'y');
  std::string skewed;
  // The counts follow the Fibonacci sequence, 1, 1, 2, 3, 5 and on to 75025 for the 25th letter,
  // and the shuffle spreads the letters so the frequencies, not long runs, shape the code.
  unsigned a = 1, b = 1;
  for (int sym = 0; sym < 25; ++sym) {
    skewed.append(a, static_cast<char>('A' + sym));
    unsigned next = a + b;
    a = b;
    b = next;
  }
  std::shuffle(skewed.begin(), skewed.end(), rng);
  inputs["fibonacci frequencies"] = skewed;
  // A last block of one token (32768 k + 1 tokens): its code has a single
  // symbol. Every reader must accept it (libarchive once rejected it).
  inputs["one-token last block"] = std::string(8388354, '\0');
  inputs["one-token last block, one longer"] = std::string(8388353, '\0');

  TempDir dir;
  for (const auto& [what, data] : inputs) {
    // Timestamp 0 and default compression; each input must compress well enough for the writer to
    // choose -lh5-.
    const std::string bytes = encodeArchive({{"m.bin", data, 0}});
    ASSERT_EQ(bytes.substr(2, 5), "-lh5-") << what;
    writeBytes(dir / "m.lzh", bytes);
    TempDir out;
    ExtractResult r = extractAll(dir / "m.lzh", out.path());
    ASSERT_TRUE(r.ok()) << what << ": " << r.firstProblem();
    // Compared inside EXPECT_TRUE so a failure does not print the multi-megabyte strings.
    EXPECT_TRUE(readBytes(out / "m.bin") == data) << what;
    if (haveTool("lhasa")) {
      TempDir out2;
      ASSERT_TRUE(run("cd '" + out2.path().string() + "' && lhasa xq '" + (dir / "m.lzh").string() + "'"))
          << what;
      EXPECT_TRUE(readBytes(out2 / "m.bin") == data) << what << " (lhasa)";
    }
    if (haveTool("7z")) {
      EXPECT_TRUE(run("7z t '" + (dir / "m.lzh").string() + "'")) << what << " (7z)";
    }
  }
}

TEST(Lh5Encoder, CodeLengthsStayWithin16BitsAndFormACompleteCode) {
  // Fibonacci frequencies give a plain Huffman tree one level per symbol.
  std::vector<std::uint32_t> fib(40, 0);
  std::uint32_t a = 1, b = 1;
  // Indexes 5 to 34 get the first 30 Fibonacci numbers and the rest stay zero; an unlimited
  // Huffman tree for them would be 29 levels deep, far past 16.
  for (int i = 5; i < 35; ++i) {
    fib[i] = a;
    std::uint32_t next = a + b;
    a = b;
    b = next;
  }
  const std::vector<std::vector<std::uint32_t>> cases = {
      fib, std::vector<std::uint32_t>(510, 1), {0, 5, 0, 7}};
  for (const auto& freq : cases) {
    const auto len = codeLengths(freq);
    double kraft = 0;
    for (std::size_t i = 0; i < freq.size(); ++i) {
      // A symbol gets length 0 exactly when it never occurs, so absent symbols take no code space.
      EXPECT_EQ(len[i] == 0, freq[i] == 0) << i;
      EXPECT_LE(len[i], 16);
      if (len[i]) kraft += 1.0 / (1u << len[i]);
    }
    // A Kraft sum of 1 means no code value is left unused; every term is a power of two, so the
    // double sum is exact.
    EXPECT_DOUBLE_EQ(kraft, 1.0);
  }
}

// Archives made once by an independent archiver (jlha), one per method.
class LhaFixture : public ::testing::TestWithParam<const char*> {};

TEST_P(LhaFixture, ReadsMembersOfIndependentArchiver) {
  // SORVANTA_TEST_DATA is the data folder fixed at build time; the header check at offset 2 proves
  // each fixture really uses the method it is named after.
  const fs::path archive = fs::path(SORVANTA_TEST_DATA) / "lha" / (std::string(GetParam()) + ".lzh");
  ASSERT_EQ(readBytes(archive).substr(2, 5), "-" + std::string(GetParam()) + "-");
  TempDir out;
  ExtractResult r = extractAll(archive, out.path());
  ASSERT_TRUE(r.ok()) << r.firstProblem();
  std::string text, bytes;
  for (int i = 0; i < 200; ++i)
    text += "line " + std::string(4 - std::to_string(i).size(), '0') + std::to_string(i) + ": racing data " +
            std::to_string((i * 37) % 101) + "\r\n";
  for (int k = 0; k < 8; ++k)
    for (int b = 0; b < 256; ++b) bytes.push_back(static_cast<char>(b));
  auto files = treeContents(out.path());
  EXPECT_EQ(files, (std::map<std::string, std::string>{{"text.txt", text}, {"bytes.bin", bytes}}));
}

INSTANTIATE_TEST_SUITE_P(Methods, LhaFixture, ::testing::Values("lh5", "lh6", "lh7"));

TEST(LhaExtract, UnsafeMembersAreRefusedAndNothingLandsOutside) {
  TempDir root;  // holds the archive and the destination; nothing else may appear in it
  fs::create_directory(root / "dest");
  // Six members try to leave the destination: parent steps, an absolute path, a drive prefix, an
  // escape through a subfolder, a backslash parent step and a member with the symlink mode
  // 0120777; only ok.kd2 is harmless.
  std::vector<Member> members = {
      {"../evil", "x", 0},         {"/abs", "x", 0},      {"C:evil", "x", 0},
      {"sub/../../evil2", "x", 0}, {"..\\evil3", "x", 0}, {"link|/etc/passwd", "", 0, 0120777},
      {"ok.kd2", "fine\r\n", 0},
  };
  writeBytes(root / "evil.lzh", encodeArchive(members, Compression::Stored));
  ExtractResult r = extractAll(root / "evil.lzh", root / "dest");
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.refused.size(), 6u) << r.firstProblem();
  EXPECT_EQ(r.extracted, std::vector<std::string>{"ok.kd2"});
  std::set<std::string> rootEntries;
  // The root is listed to prove no member escaped the destination, and the walk below proves no
  // symlink was created inside it.
  for (const auto& e : fs::directory_iterator(root.path())) rootEntries.insert(e.path().filename().string());
  EXPECT_EQ(rootEntries, (std::set<std::string>{"dest", "evil.lzh"}));
  EXPECT_EQ(treeContents(root / "dest"), (std::map<std::string, std::string>{{"ok.kd2", "fine\r\n"}}));
  for (const auto& e : fs::recursive_directory_iterator(root / "dest")) EXPECT_FALSE(e.is_symlink());
}

TEST(LhaExtract, NameThatIsNotShiftJisIsReportedNotGuessed) {
  // libarchive stops at such a name; what matters is that it is reported
  // and that no file appears under a guessed name.
  TempDir dir, out;
  writeBytes(dir / "a.lzh", encodeArchive({{"bad\x85\x20.txt", "x", 0}, {"good.txt", "y", 0}}));
  ExtractResult r = extractAll(dir / "a.lzh", out.path());
  EXPECT_FALSE(r.errors.empty());
  // The loop passes whether or not good.txt was written; it only forbids any other name.
  for (const auto& [name, data] : treeContents(out.path())) EXPECT_EQ(name, "good.txt");
}

TEST(LhaExtract, DoesNotWriteThroughASymlinkInTheDestination) {
  TempDir root;
  fs::create_directory(root / "dest");
  fs::create_directory(root / "elsewhere");
  // dest/sub is a directory link and dest/f.kd2 a file link, both pointing into elsewhere; each
  // member must fail rather than write through, leaving elsewhere empty.
  fs::create_directory_symlink(root / "elsewhere", root / "dest" / "sub");
  fs::create_symlink(root / "elsewhere" / "target", root / "dest" / "f.kd2");
  writeBytes(root / "a.lzh", encodeArchive({{"sub/x.kd2", "x", 0}, {"f.kd2", "y", 0}}));
  ExtractResult r = extractAll(root / "a.lzh", root / "dest");
  EXPECT_EQ(r.errors.size(), 2u);
  EXPECT_TRUE(fs::is_empty(root / "elsewhere"));
}

TEST(LhaExtract, SizesBeyondTheLimitsOrTheHeaderAreRefused) {
  TempDir dir;
  // From the cases, the first limit applies per member and the second to the archive total: 1001
  // bytes break the first, three 600-byte members break the second at the third (1800 > 1500), and
  // 900 stays under both so only the mismatch with the 100 decoded bytes can trip.
  const ExtractLimits small{1000, 1500};
  struct Case {
    const char* what;
    std::vector<Member> members;
    std::uint32_t declared;  // a lie in the last member's header, 0: none
    std::vector<std::string> extracted;
    const char* problem;
  };
  const Case cases[] = {
      {"a member over the member limit",
       {{"a.kd2", std::string(1001, 'a'), 0}},
       0,
       {},
       "1001 bytes, larger than"},
      {"members over the archive limit",
       {{"a.kd2", std::string(600, 'a'), 0},
        {"b.kd2", std::string(600, 'b'), 0},
        {"c.kd2", std::string(600, 'c'), 0}},
       0,
       {"a.kd2", "b.kd2"},
       "c.kd2: 600 bytes"},
      {"a header claiming more than the data",
       {{"a.kd2", std::string(100, 'a'), 0}},
       900,
       {},
       "decoded 100 bytes where the header says 900"},
      {"a name given twice (case ignored)",
       {{"a.kd2", "1", 0}, {"A.KD2", "2", 0}},
       0,
       {"a.kd2"},
       "given twice"},
  };
  for (const Case& c : cases) {
    std::string bytes = encodeArchive(c.members, Compression::Stored);
    // rfind finds the last member's method id, and that header starts 2 bytes before it.
    if (c.declared) setOriginalSize(bytes, bytes.rfind("-lh0-") - 2, c.declared);
    writeBytes(dir / "x.lzh", bytes);
    TempDir out;
    ExtractResult r = extractAll(dir / "x.lzh", out.path(), small);
    EXPECT_EQ(r.extracted, c.extracted) << c.what;
    EXPECT_NE(r.firstProblem().find(c.problem), std::string::npos) << c.what << ": " << r.firstProblem();
    std::set<std::string> left;
    for (const auto& e : fs::directory_iterator(out.path())) left.insert(e.path().filename().string());
    // The folder must hold exactly the extracted names: a refused member leaves no partial file
    // behind.
    EXPECT_EQ(left, std::set<std::string>(c.extracted.begin(), c.extracted.end())) << c.what;
  }
}

TEST(LhaExtract, DamagedArchivesAreReported) {
  std::vector<Member> members = {{"a.kd2", mixedContent().substr(0, 50000), 0}};
  // Each damaged form below must produce an error and leave the destination empty, including a
  // compressed stream with one bit flipped in its middle.
  const std::string good = encodeArchive(members);
  std::string badCrc = encodeArchive({{"b.kd2", "hello", 0}}, Compression::Stored);
  badCrc[badCrc.size() - 3] ^= 0x01;  // a data byte of the stored member
  std::string flipped = good;
  flipped[good.size() / 2] ^= 0x40;
  const std::map<std::string, std::string> cases = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"bad data CRC", badCrc},
      {"flipped compressed bit", flipped},
      {"not an archive", "plain text, not LHA\r\n"},
      {"header only", good.substr(0, 20)},
      {"damaged header", good.substr(0, 30) + "?" + good.substr(31)}};
  for (const auto& [what, bytes] : cases) {
    TempDir dir, out;
    writeBytes(dir / "x.lzh", bytes);
    ExtractResult r = extractAll(dir / "x.lzh", out.path());
    EXPECT_FALSE(r.errors.empty()) << what;
    EXPECT_TRUE(fs::is_empty(out.path())) << what << ": a damaged member must not stay behind";
  }
}

TEST(LhaMove, AddsReplacesAndRemovesSourcesOnlyAfterWriting) {
  TempDir dir;
  writeBytes(dir / "De-1.jra", "one");
  writeBytes(dir / "Ut-1.jra", "two");
  // The archive is created on first use, and the sources are removed once it is written.
  MoveResult r = moveIntoArchive(dir / "cap.lzh", {dir / "De-1.jra", dir / "Ut-1.jra"});
  ASSERT_TRUE(r.ok()) << r.errors.front();
  EXPECT_EQ(r.moved.size(), 2u);
  EXPECT_FALSE(fs::exists(dir / "De-1.jra"));
  EXPECT_FALSE(fs::exists(dir / "Ut-1.jra"));

  // Names match without regard to case, so de-1.jra replaces De-1.jra at its place, taking the new
  // spelling, and Ks-1.jra is appended after the untouched Ut-1.jra.
  writeBytes(dir / "de-1.jra", "replaced");  // same member, other case
  writeBytes(dir / "Ks-1.jra", "three");
  r = moveIntoArchive(dir / "cap.lzh", {dir / "de-1.jra", dir / "Ks-1.jra"});
  ASSERT_TRUE(r.ok()) << r.errors.front();

  std::vector<Member> members;
  ASSERT_EQ(readMembers(dir / "cap.lzh", members), "");
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members[0].name, "de-1.jra");
  EXPECT_EQ(members[0].data, "replaced");
  EXPECT_EQ(members[1].data, "two");
  EXPECT_EQ(members[2].name, "Ks-1.jra");
  std::set<std::string> left;
  for (const auto& e : fs::directory_iterator(dir.path())) left.insert(e.path().filename().string());
  EXPECT_EQ(left, std::set<std::string>{"cap.lzh"});  // no temporary file left behind

  // A Japanese file name is stored as CP932 and extracted under its own name again.
  writeBytes(dir / "ソ.txt", "so");
  ASSERT_TRUE(moveIntoArchive(dir / "cap.lzh", {dir / "ソ.txt"}).ok());
  members.clear();
  ASSERT_EQ(readMembers(dir / "cap.lzh", members), "");
  ASSERT_EQ(members.size(), 4u);
  EXPECT_EQ(members[3].name, kSoCp932);
  TempDir out;
  ASSERT_TRUE(extractAll(dir / "cap.lzh", out.path()).ok());
  EXPECT_EQ(readBytes(out / "ソ.txt"), "so");
}

TEST(LhaMove, KeepsSourcesWhenTheArchiveCannotBeWritten) {
  TempDir dir;
  writeBytes(dir / "Zo-1.jra", "odds");
  writeBytes(dir / "damaged.lzh", "not an archive");
  const std::map<std::string, fs::path> cases = {{"missing folder", dir / "no" / "cap.lzh"},
                                                 {"damaged archive", dir / "damaged.lzh"}};
  for (const auto& [what, archive] : cases) {
    // Neither a missing folder nor an unreadable existing archive may cost the source: nothing is
    // reported moved and the file keeps its bytes.
    MoveResult r = moveIntoArchive(archive, {dir / "Zo-1.jra"});
    EXPECT_FALSE(r.ok()) << what;
    EXPECT_TRUE(r.moved.empty()) << what;
    EXPECT_EQ(readBytes(dir / "Zo-1.jra"), "odds") << what;
  }
  // The damaged archive is not overwritten either.
  EXPECT_EQ(readBytes(dir / "damaged.lzh"), "not an archive");
}

}  // namespace
}  // namespace sv::lha
