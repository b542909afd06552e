// Decoding every member of every race card header, entry and odds record of
// a generated season.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "tavdata/records/tavDen1.h"
#include "tavdata/records/tavDen2.h"
#include "tavdata/records/tavOdds.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/TavSampleLines.h"

namespace {

// Holds one CRLF-terminated line per record: den1 and odds lines one per race, den2 lines one per
// runner.
struct Season {
  std::vector<std::string> den1, den2, odds;
};

const Season& season() {
  // Built once on first use with seed 2002 and eight days, so every benchmark and iteration
  // decodes the same lines.
  static const Season s = [] {
    sv::demo::DemoOptions o;
    o.seed = 2002;
    o.days = 8;
    // Only the generated lines are kept; the world is dropped when the lambda returns.
    const auto world = sv::demo::generateDemoWorld(o);
    Season out;
    for (const auto& day : world.days)
      for (const auto& m : day.meetings)
        for (const auto& race : m.races) {
          // The CRLF ending matches the record files the other benchmarks write, so the parsers
          // see the lines in that form.
          out.den1.push_back(sv::demo::den1Line(m, race) + "\r\n");
          out.odds.push_back(sv::demo::oddsLine(m, race) + "\r\n");
          // den2 holds every runner of every race in generation order.
          for (const auto& r : race.runners) out.den2.push_back(sv::demo::den2Line(m, race, r) + "\r\n");
        }
    return out;
  }();
  return s;
}

// Calls every listed accessor and sums the lengths of what they return, so each decoded value
// feeds the result and cannot be dropped as unused. The number means nothing beyond that;
// accessors returning 3, 0 and 12 characters add 15.
std::size_t decodeDen1(const sv::tavDen1& d) {
  std::size_t n = 0;
  auto add = [&](const std::string& s) { n += s.size(); };
  using Member = std::string (sv::tavDen1::*)() const;  // shared members are the base record's
  // Naming the pointer type lets accessors declared in the base record convert to tavDen1 member
  // pointers, so the whole list has one element type. A braced list with auto would need every
  // pointer to have the same type already.
  for (Member f : std::initializer_list<Member>{&sv::tavDen1::BabaCode,
                                                &sv::tavDen1::Baba,
                                                &sv::tavDen1::BabaCodeJra,
                                                &sv::tavDen1::BabaNo,
                                                &sv::tavDen1::Kaiji,
                                                &sv::tavDen1::Nichi,
                                                &sv::tavDen1::RaceNo,
                                                &sv::tavDen1::Year,
                                                &sv::tavDen1::Month,
                                                &sv::tavDen1::Day,
                                                &sv::tavDen1::Week,
                                                &sv::tavDen1::Place,
                                                &sv::tavDen1::Tokubetu,
                                                &sv::tavDen1::HeichiJump,
                                                &sv::tavDen1::Kai,
                                                &sv::tavDen1::RaceName,
                                                &sv::tavDen1::RaceNameRyaku,
                                                &sv::tavDen1::Grade,
                                                &sv::tavDen1::Juryo,
                                                &sv::tavDen1::JuryoSyosai,
                                                &sv::tavDen1::JokenFuka,
                                                &sv::tavDen1::JokenFuka2,
                                                &sv::tavDen1::JokenAgeKind,
                                                &sv::tavDen1::JokenAge,
                                                &sv::tavDen1::ClassNews,
                                                &sv::tavDen1::Class,
                                                &sv::tavDen1::SibaDirt,
                                                &sv::tavDen1::RightLeft,
                                                &sv::tavDen1::UchiSoto,
                                                &sv::tavDen1::Couse,
                                                &sv::tavDen1::Kyori,
                                                &sv::tavDen1::CouseRecDate,
                                                &sv::tavDen1::CouseRecTime,
                                                &sv::tavDen1::CouseRecBamei,
                                                &sv::tavDen1::CouseRecKinryo,
                                                &sv::tavDen1::CouseRecKisi,
                                                &sv::tavDen1::KyoriRecDate,
                                                &sv::tavDen1::KyoriRecTime,
                                                &sv::tavDen1::KyoriRecBamei,
                                                &sv::tavDen1::KyoriRecKinryo,
                                                &sv::tavDen1::KyoriRecKisi,
                                                &sv::tavDen1::KyoriRecBa,
                                                &sv::tavDen1::RaceRecDate,
                                                &sv::tavDen1::RaceRecTime,
                                                &sv::tavDen1::RaceRecBamei,
                                                &sv::tavDen1::RaceRecKinryo,
                                                &sv::tavDen1::RaceRecKisi,
                                                &sv::tavDen1::RaceRecBa,
                                                &sv::tavDen1::FukaSyokin,
                                                &sv::tavDen1::MaeuriCode,
                                                &sv::tavDen1::Maeuri,
                                                &sv::tavDen1::StartTime,
                                                &sv::tavDen1::Tosu,
                                                &sv::tavDen1::Torikesi,
                                                &sv::tavDen1::Pace,
                                                &sv::tavDen1::MakeYear,
                                                &sv::tavDen1::MakeMonth,
                                                &sv::tavDen1::MakeDay,
                                                &sv::tavDen1::JraDate,
                                                &sv::tavDen1::DateLabel,
                                                &sv::tavDen1::JraBabaDate,
                                                &sv::tavDen1::BetName,
                                                &sv::tavDen1::Caption,
                                                &sv::tavDen1::Label,
                                                &sv::tavDen1::Record,
                                                &sv::tavDen1::PatFile,
                                                &sv::tavDen1::PatFileSei,
                                                &sv::tavDen1::PatBackUp})
    add((d.*f)());
  // Indexed accessors are walked over fixed ranges: 5 for Syokin, 2 for YosoTime, and 28 slots
  // whose Wak, Uma and UmaCode texts are joined before their length is added.
  for (int i = 1; i <= 5; ++i) add(d.Syokin(i));
  for (int i = 1; i <= 2; ++i) add(d.YosoTime(i));
  for (int i = 1; i <= 28; ++i) add(d.Wak(i) + d.Uma(i) + d.UmaCode(i));
  return n;
}

// Computes the same tally for an entry record. Here every listed accessor already has one pointer
// type, which the auto braced list requires.
std::size_t decodeDen2(const sv::tavDen2& e) {
  std::size_t n = 0;
  for (auto f : {&sv::tavDen2::BabaCode,
                 &sv::tavDen2::Baba,
                 &sv::tavDen2::Kaiji,
                 &sv::tavDen2::Nichi,
                 &sv::tavDen2::RaceNo,
                 &sv::tavDen2::Year,
                 &sv::tavDen2::Month,
                 &sv::tavDen2::Day,
                 &sv::tavDen2::Week,
                 &sv::tavDen2::Wak,
                 &sv::tavDen2::Uma,
                 &sv::tavDen2::UmaCode,
                 &sv::tavDen2::Bamei,
                 &sv::tavDen2::Kigo,
                 &sv::tavDen2::KigoBlood,
                 &sv::tavDen2::Sex,
                 &sv::tavDen2::Age,
                 &sv::tavDen2::BanusiCode,
                 &sv::tavDen2::Banusi,
                 &sv::tavDen2::Blinker,
                 &sv::tavDen2::Kinryo,
                 &sv::tavDen2::KisiCode,
                 &sv::tavDen2::KisiFullName,
                 &sv::tavDen2::Kisi,
                 &sv::tavDen2::KisiEastWeat,
                 &sv::tavDen2::KisiSyozokuBa,
                 &sv::tavDen2::KisiSyozokuKyusya,
                 &sv::tavDen2::KisiMinarai,
                 &sv::tavDen2::KisiNorikawari,
                 &sv::tavDen2::ChokCode,
                 &sv::tavDen2::Chok,
                 &sv::tavDen2::ChokRyaku,
                 &sv::tavDen2::ChokSyozok,
                 &sv::tavDen2::ChokBetu,
                 &sv::tavDen2::Yosou,
                 &sv::tavDen2::ChokyoZenkai,
                 &sv::tavDen2::ChokyoYajirushi,
                 &sv::tavDen2::ChokyoFuse,
                 &sv::tavDen2::ChokyoText,
                 &sv::tavDen2::MakeYear,
                 &sv::tavDen2::MakeMonth,
                 &sv::tavDen2::MakeDay,
                 &sv::tavDen2::BirthYear,
                 &sv::tavDen2::Rathing})
    n += (e.*f)().size();
  // Covers three training entries, each read through 14 indexed accessors, for 42 calls per
  // record.
  for (int k = 1; k <= 3; ++k)
    for (auto f : {&sv::tavDen2::ChokyoCode, &sv::tavDen2::ChokyoOikiri, &sv::tavDen2::ChokyoKisi,
                   &sv::tavDen2::ChokyoYear, &sv::tavDen2::ChokyoMonth, &sv::tavDen2::ChokyoDay,
                   &sv::tavDen2::ChokyoBasyo, &sv::tavDen2::ChokyoCorse, &sv::tavDen2::ChokyoBajotai,
                   &sv::tavDen2::ChokyoIchi, &sv::tavDen2::ChokyoAshiIro, &sv::tavDen2::ChokyoReigai,
                   &sv::tavDen2::ChokyoDate, &sv::tavDen2::ChokyoHaron})
      n += (e.*f)(k).size();
  // Chokyo() returns a non-string value, which is added as is rather than as a length.
  return n + static_cast<std::size_t>(e.Chokyo());
}

// Computes the odds record tally: 28 header accessors, then the per-horse, bracket-pair and
// horse-pair tables.
std::size_t decodeOdds(const sv::tavOdds& o) {
  std::size_t n = 0;
  for (auto f : {&sv::tavOdds::BabaCode,       &sv::tavOdds::Baba,
                 &sv::tavOdds::Kaiji,          &sv::tavOdds::Nichi,
                 &sv::tavOdds::RaceNo,         &sv::tavOdds::Year,
                 &sv::tavOdds::Month,          &sv::tavOdds::Day,
                 &sv::tavOdds::Week,           &sv::tavOdds::Place,
                 &sv::tavOdds::HeichiJumpCode, &sv::tavOdds::Kai,
                 &sv::tavOdds::Grade,          &sv::tavOdds::Juryo,
                 &sv::tavOdds::JuryoSyosai,    &sv::tavOdds::JokenFuka,
                 &sv::tavOdds::JokenFuka2,     &sv::tavOdds::JokenAgeKind,
                 &sv::tavOdds::JokenAge,       &sv::tavOdds::ClassNews,
                 &sv::tavOdds::MaeuriCode,     &sv::tavOdds::Maeuri,
                 &sv::tavOdds::StartTime,      &sv::tavOdds::Tosu,
                 &sv::tavOdds::Torikesi,       &sv::tavOdds::MakeYear,
                 &sv::tavOdds::MakeMonth,      &sv::tavOdds::MakeDay})
    n += (o.*f)().size();
  // Each of the 18 horse slots gives two texts plus Ninki, a value added directly.
  for (int i = 1; i <= 18; ++i)
    n += o.Tan(i).size() + o.FukL(i).size() + static_cast<std::size_t>(o.Ninki(i));
  // Each of the 36 bracket-pair slots gives two texts.
  for (int i = 1; i <= 36; ++i) n += o.WakOdds(i).size() + o.WakRen(i).size();
  // Each of the 153 horse-pair slots (18 × 17 / 2) gives three texts.
  for (int i = 1; i <= 153; ++i) n += o.UmaOdds(i).size() + o.WideL(i).size() + o.UmaRen(i).size();
  // UmaFile() is tested as a condition and adds 1 when it holds, keeping it in the result.
  return n + (o.UmaFile() ? 1 : 0);
}

// The record is constructed inside the loop, so parsing the line is timed together with the
// accessor calls.
void BM_DecodeHeaderRecords(benchmark::State& state) {
  const auto& s = season();
  for (auto _ : state)
    for (const auto& line : s.den1) benchmark::DoNotOptimize(decodeDen1(sv::tavDen1(line)));
  // Items are records, one per line per iteration, so the report gives records per second.
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.den1.size()));
}
BENCHMARK(BM_DecodeHeaderRecords)->Unit(benchmark::kMillisecond);

// Entry records outnumber header records by each race's runner count, so this loop is the longest
// of the three.
void BM_DecodeEntryRecords(benchmark::State& state) {
  const auto& s = season();
  for (auto _ : state)
    for (const auto& line : s.den2) benchmark::DoNotOptimize(decodeDen2(sv::tavDen2(line)));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.den2.size()));
}
BENCHMARK(BM_DecodeEntryRecords)->Unit(benchmark::kMillisecond);

// Odds lines are one per race, the same count as the header lines.
void BM_DecodeOddsRecords(benchmark::State& state) {
  const auto& s = season();
  for (auto _ : state)
    for (const auto& line : s.odds) benchmark::DoNotOptimize(decodeOdds(sv::tavOdds(line)));
  state.SetItemsProcessed(state.iterations() * static_cast<long long>(s.odds.size()));
}
BENCHMARK(BM_DecodeOddsRecords)->Unit(benchmark::kMillisecond);

// Unlike the others, this benchmark times generation itself: a one-day world built from fresh
// options each iteration, with the seed taken from state.iterations().
void BM_GenerateSeasonDay(benchmark::State& state) {
  for (auto _ : state) {
    sv::demo::DemoOptions o;
    o.days = 1;
    o.seed = static_cast<std::uint64_t>(state.iterations());
    benchmark::DoNotOptimize(sv::demo::generateDemoWorld(o));
  }
}
BENCHMARK(BM_GenerateSeasonDay)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
