// sorvanta-cli sample: writes the demo data of a generated season (TAV
// archives and the other files of a race day) into a folder.
#include <iostream>

#include "cli/Command.h"
#include "pat/sample/PatSample.h"
#include "results/sample/ResultSampleLines.h"
#include "tavdata/sample/DemoWorld.h"
#include "tavdata/sample/SampleOutput.h"

namespace {

using DayWriter = void (*)(const sv::demo::DemoWorld&, const sv::demo::DemoRaceDay&, sv::demo::SampleOutput&);

// The files of one race day, one writer per kind of data. A writer adds its
// files to the output; keep them independent of each other.
const DayWriter kDayWriters[] = {
    &sv::demo::writeRaceCardArchive,  // h<yymmdd>.lzh: race cards, entries, horses, odds
    &sv::demo::writeResultArchive,    // i<yymmdd>.lzh: result headers and entries
    &sv::demo::writePatSample,        // last day only: PAT files in pat/ (PAT98/95) and pat95/ (PAT95)
};

bool parseNumber(const std::string& text, unsigned long long& out) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos || text.size() > 19) return false;
  out = std::stoull(text);
  return true;
}

int runSample(const sv::cli::Args& args) {
  const auto out = args.value("--out");
  unsigned long long days = 2, seed = 1;
  if (!out || out->empty() || !parseNumber(args.valueOr("--days", "2"), days) ||
      !parseNumber(args.valueOr("--seed", "1"), seed) || days < 1 || days > 400) {
    std::cerr << "usage: sorvanta-cli sample --out DIR [--days N (1..400, default 2)] [--seed S (default 1)]\n";
    return 2;
  }
  sv::demo::DemoOptions options;
  options.days = static_cast<int>(days);
  options.seed = seed;
  const sv::demo::DemoWorld world = sv::demo::generateDemoWorld(options);
  sv::demo::SampleOutput output(*out);
  for (const auto& day : world.days)
    for (DayWriter write : kDayWriters) write(world, day, output);
  for (const auto& f : output.written()) std::cout << f << "\n";
  for (const auto& e : output.errors()) std::cerr << "sample: " << e << "\n";
  return output.errors().empty() ? 0 : 1;
}

}  // namespace

SV_CLI_COMMAND("sample",
               "sample --out DIR [--days N] [--seed S] : write demo data (TAV archives and more) of N race days; "
               "PAT files of the last day in DIR/pat/{odds,prog} (PAT98/95) and DIR/pat95/{odds,prog} (PAT95); "
               "the same seed gives the same bytes",
               runSample);
