// size_report: imports every videotex file (*.vdt) of a directory as a page,
// compiles the page again and prints, as a Markdown table, the bytes before
// and after: with zepc's default options, and with the best of a few option
// sets among those that give back the same screen. Each screen is decoded by
// the emulator and compared cell by cell with the original's. An empty file
// has no ratio: it is listed with a mark of its own and left out of the totals.
// The "optimised" column is what vdt optimise writes, judged again by the
// reference judge over every start screen; below the table, what the
// reference judge's certification of the winners cost, what each of the
// optimiser's techniques reached and where the bytes of the three largest
// optimised streams go. A page that downloads characters counts like any
// other: its imported page is judged on the standard form of the cells drawn
// with them and counted with the bytes that load the glyphs and draw those
// cells again; the "downloads" column gives the bytes the input spends on
// downloads and designations, and those the page spends loading and drawing
// again.
//
//   size_report DIRECTORY
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "certify/reference_judge.h"
#include "import/download_codes.h"
#include "import/import_videotex.h"
#include "import/recompile.h"
#include "optimise/code_pruning.h"
#include "optimise/download_split.h"
#include "optimise/optimise_stream.h"
#include "optimise/replay.h"
#include "screen/videotex_codes.h"

namespace {

using zepc::ProgramOptions;

struct OptionSet {
  std::string name;  // the options turned on, "default" for none
  ProgramOptions options;
};

// Every combination of CSI, OSG, OST (with and without OST2), ORX, CE and
// the bottom-up order MBH over the page's default options.
std::vector<OptionSet> OptionSets(const ProgramOptions& base) {
  std::vector<OptionSet> sets;
  for (int bits = 0; bits < 128; ++bits) {
    const bool ost = bits & 4;
    const bool ost2 = bits & 8;
    if (ost2 && !ost) continue;
    OptionSet set{"", base};
    zepc::EncoderOptions& en = set.options.encoder;
    const auto flag = [&](bool on, std::uint8_t& option, const char* name) {
      if (!on) return;
      option = 1;
      set.name += set.name.empty() ? "" : " ";
      set.name += name;
    };
    flag(bits & 1, en.CSI, "CSI");
    flag(bits & 2, en.OSG, "OSG");
    flag(ost, en.OST, "OST");
    flag(ost2, en.OST2, "OST2");
    flag(bits & 16, en.ORX, "ORX");
    flag(bits & 32, en.CE, "CE");
    std::uint8_t bottomUp = 0;
    flag(bits & 64, bottomUp, "MBH");
    if (bottomUp) set.options.displayOrder = zepc::ORDER_BOTTOM_UP;
    if (set.name.empty()) set.name = "default";
    sets.push_back(set);
  }
  return sets;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// "median M, total T" over the files that have a ratio; "-" when none has.
std::string RatiosText(const std::vector<double>& ratios, std::uint64_t bytes,
                       std::uint64_t original) {
  if (ratios.empty() || original == 0) return "-";
  char text[64];
  std::snprintf(text, sizeof text, "median %.3f, total %.3f", Median(ratios),
                static_cast<double>(bytes) / static_cast<double>(original));
  return text;
}

struct LargeFile {
  std::string name;
  std::string original;
  std::string optimised;
};

struct Totals {
  std::uint64_t original = 0;
  std::uint64_t defaults = 0;
  std::uint64_t best = 0;
  std::vector<double> defaultRatios;
  std::vector<double> bestRatios;
  std::uint64_t optimised = 0;
  std::vector<double> optimisedRatios;
  int optimisedSame = 0;
  double optimiseSeconds = 0;  // vdt optimise, certification included
  double certifySeconds = 0;   // of which the reference judge's certification
  double slowestCertify = 0;
  int certified = 0;
  int refused = 0;
  // Per technique, in the optimiser's order: the best stream of it and of
  // every technique before it, as a ratio of each file's bytes.
  std::vector<std::string> techniqueNames;
  std::vector<std::vector<double>> techniqueRatios;
  std::vector<std::uint64_t> techniqueTotals;
  std::vector<LargeFile> streams;  // every file, for the largest
  int files = 0;
  int empty = 0;
  int identical = 0;
  int pageIdentical = 0;
};

// One file's row; false when it cannot be read or a page does not compile.
bool ReportFile(const std::filesystem::path& path, Totals& totals) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (!in && !in.eof()) {
    std::fprintf(stderr, "size_report: cannot read %s\n", path.c_str());
    return false;
  }
  if (bytes.empty()) {
    std::printf(
        "| %s | 0 | - | - | - | - | - | - | - | - | - | - | - | - | empty file, left out of the "
        "ratios |\n",
        path.filename().c_str());
    ++totals.empty;
    return true;
  }
  auto original = std::make_unique<zepc::ScreenGrid>();
  auto page = std::make_unique<zepc::PageImage>();
  std::vector<std::string> warnings;
  zepc::ImportVideotex({bytes}, *original, *page, warnings);
  // Downloads: the page's cells hold their standard form, which is what its
  // recompiled screen is compared with; the loading and the drawing again
  // are counted on top.
  std::string downloads = "-";
  std::uint64_t downloadBytes = 0;
  if (zepc::HasDownloads(original->glyphs)) {
    const std::size_t loading = zepc::LoadingCodes(original->glyphs, original.get()).size();
    const std::size_t redraw = zepc::RedrawDownloadedCells(*original, 1).codes.size();
    downloadBytes = loading + redraw;
    downloads = "input " + std::to_string(bytes.size() - zepc::WithoutDownloads(bytes).size()) +
                ", page " + std::to_string(loading) + " + " + std::to_string(redraw);
    zepc::StandardFormOfDownloaded(*original);
  }

  const ProgramOptions base = zepc::DefaultOptionsFor(*page);
  zepc::Recompiled byDefault;
  zepc::Recompiled best;
  std::string bestName;
  for (const OptionSet& set : OptionSets(base)) {
    zepc::Recompiled r;
    if (!zepc::Recompile(*page, set.options, *original, r)) {
      std::fprintf(stderr, "size_report: %s does not compile with %s\n", path.c_str(),
                   set.name.c_str());
      return false;
    }
    r.bytes += downloadBytes;
    if (set.name == "default") byDefault = r;
    // The smallest stream that shows the original's rows 1 to 24 (no option
    // reaches the status row); while none does, the smallest of all.
    const bool better = bestName.empty() || (r.pageIdentical && !best.pageIdentical) ||
                        (r.pageIdentical == best.pageIdentical && r.bytes < best.bytes);
    if (better) {
      best = r;
      bestName = set.name;
    }
  }
  std::string notes;
  for (const std::string& w : warnings)
    notes += (notes.empty() ? "" : "; ") + w;
  if (!byDefault.pageIdentical)
    notes += (notes.empty() ? "" : "; ") + byDefault.pageDifference;
  else if (!byDefault.identical)
    notes += (notes.empty() ? "" : "; ") + byDefault.difference;

  zepc::OptimiseResult optimised;
  const auto started = std::chrono::steady_clock::now();
  zepc::OptimiseStream(bytes, zepc::OptimiseOptions{}, optimised);
  totals.optimiseSeconds +=
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  totals.certifySeconds += optimised.certifySeconds;
  totals.slowestCertify = std::max(totals.slowestCertify, optimised.certifySeconds);
  totals.certified += optimised.certified;
  totals.refused += optimised.refused;
  // Judged again here by the reference judge, over every start screen.
  const bool optimisedSame =
      zepc::JudgeStreams(bytes, optimised.stream, zepc::ProbeStarts(), false).same;
  for (const std::string& w : optimised.warnings)
    notes += (notes.empty() ? "" : "; ") + w;
  if (totals.techniqueNames.empty()) {
    for (const zepc::TechniqueBytes& t : optimised.techniques)
      totals.techniqueNames.push_back(t.name);
    totals.techniqueRatios.resize(totals.techniqueNames.size());
    totals.techniqueTotals.resize(totals.techniqueNames.size());
  }
  const double size = static_cast<double>(bytes.size());
  std::uint64_t soFar = bytes.size();
  for (std::size_t k = 0; k < optimised.techniques.size(); ++k) {
    const std::uint64_t b = optimised.techniques[k].bytes;
    if (optimised.techniques[k].accepted > 0 && b < soFar) soFar = b;
    totals.techniqueRatios[k].push_back(soFar / size);
    totals.techniqueTotals[k] += soFar;
  }
  std::printf(
      "| %s | %zu | %llu | %.3f | %llu | %.3f | %s | %s | %s | %s | %zu | %.3f | %s | %s | %s |\n",
      path.filename().c_str(), bytes.size(), static_cast<unsigned long long>(byDefault.bytes),
      byDefault.bytes / size, static_cast<unsigned long long>(best.bytes), best.bytes / size,
      bestName.c_str(), byDefault.identical ? "yes" : "no", byDefault.pageIdentical ? "yes" : "no",
      best.pageIdentical ? "yes" : "no", optimised.stream.size(), optimised.stream.size() / size,
      optimisedSame ? "yes" : "no", downloads.c_str(), notes.c_str());
  totals.optimised += optimised.stream.size();
  totals.optimisedRatios.push_back(optimised.stream.size() / size);
  totals.optimisedSame += optimisedSame;
  ++totals.files;
  totals.identical += byDefault.identical;
  totals.pageIdentical += byDefault.pageIdentical;
  totals.original += bytes.size();
  totals.defaults += byDefault.bytes;
  totals.best += best.bytes;
  totals.defaultRatios.push_back(byDefault.bytes / size);
  totals.bestRatios.push_back(best.bytes / size);
  totals.streams.push_back({path.filename().string(), bytes, optimised.stream});
  return true;
}

// Where the bytes of a stream go, by the sequences the decoder reads:
// characters (with SS2 and its accent), attribute codes (ESC and a letter, SO,
// SI), cursor moves (US, CSI, CR, LF, BS, HT, VT, RS), REP and its count, and
// the rest (FF, CAN, CON, COF, NUL...).
struct ByteUse {
  std::size_t characters = 0;
  std::size_t attributes = 0;
  std::size_t moves = 0;
  std::size_t rep = 0;
  std::size_t other = 0;
};

ByteUse ByteUseOf(const std::string& stream) {
  using namespace zepc;
  ByteUse use;
  const std::vector<std::size_t> starts = SequenceStarts(stream);
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const std::size_t n = starts[k + 1] - starts[k];
    const auto b = static_cast<std::uint8_t>(stream[starts[k]] & CODE_DATA_BITS);
    const auto second =
        n > 1 ? static_cast<std::uint8_t>(stream[starts[k] + 1] & CODE_DATA_BITS) : 0;
    std::size_t* bucket = &use.other;
    if (b >= CODE_FIRST_PRINTABLE || b == CODE_SS2)
      bucket = &use.characters;
    else if (b == CODE_REP)
      bucket = &use.rep;
    else if (b == CODE_US || b == CODE_BS || b == CODE_HT || b == CODE_LF || b == CODE_VT ||
             b == CODE_CR || b == CODE_RS || (b == CODE_ESC && second == ESC_CSI))
      bucket = &use.moves;
    else if (b == CODE_ESC || b == CODE_SO || b == CODE_SI)
      bucket = &use.attributes;
    *bucket += n;
  }
  return use;
}

// Where the bytes go in the three largest files, before and after the
// optimiser.
void PrintLargestFiles(std::vector<LargeFile> largest) {
  std::sort(largest.begin(), largest.end(), [](const LargeFile& a, const LargeFile& b) {
    return a.original.size() > b.original.size();
  });
  if (largest.size() > 3) largest.resize(3);
  std::puts(
      "\n| largest files | bytes | characters | attributes | cursor moves | REP | other |\n"
      "|---|---:|---:|---:|---:|---:|---:|");
  for (const LargeFile& f : largest)
    for (const bool optimised : {false, true}) {
      const std::string& stream = optimised ? f.optimised : f.original;
      const ByteUse u = ByteUseOf(stream);
      std::printf("| %s, %s | %zu | %zu | %zu | %zu | %zu | %zu |\n", f.name.c_str(),
                  optimised ? "optimised" : "original", stream.size(), u.characters, u.attributes,
                  u.moves, u.rep, u.other);
    }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 || std::string(argv[1]) == "--help") {
    std::fputs("Usage: size_report DIRECTORY\n", argc == 2 ? stdout : stderr);
    return argc == 2 ? 0 : 2;
  }
  std::vector<std::filesystem::path> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(argv[1], ec))
    if (entry.path().extension() == ".vdt" && entry.is_regular_file())
      files.push_back(entry.path());
  if (ec) {
    std::fprintf(stderr, "size_report: cannot list %s: %s\n", argv[1], ec.message().c_str());
    return 1;
  }
  std::sort(files.begin(), files.end());
  std::puts(
      "| file | original | default | ratio | best | ratio | best options | same screen "
      "| same rows 1-24 | same rows 1-24 (best) | optimised | ratio | same picture and end "
      "| downloads | notes |");
  std::puts("|---|---:|---:|---:|---:|---:|---|---|---|---|---:|---:|---|---|---|");
  Totals totals;
  bool ok = true;
  for (const auto& path : files)
    ok = ReportFile(path, totals) && ok;
  const std::string emptyNote =
      totals.empty ? " (and " + std::to_string(totals.empty) + " empty)" : std::string();
  std::printf(
      "| **%d files**%s | %llu | %llu | %s | %llu | %s | | %d of %d | %d of %d | | %llu | %s | %d "
      "of "
      "%d | | |\n",
      totals.files, emptyNote.c_str(), static_cast<unsigned long long>(totals.original),
      static_cast<unsigned long long>(totals.defaults),
      RatiosText(totals.defaultRatios, totals.defaults, totals.original).c_str(),
      static_cast<unsigned long long>(totals.best),
      RatiosText(totals.bestRatios, totals.best, totals.original).c_str(), totals.identical,
      totals.files, totals.pageIdentical, totals.files,
      static_cast<unsigned long long>(totals.optimised),
      RatiosText(totals.optimisedRatios, totals.optimised, totals.original).c_str(),
      totals.optimisedSame, totals.files);
  std::printf(
      "\nCertification by the reference judge: %d candidates judged, %d refused; %.2f s of "
      "the %.2f s the optimiser took (%.0f%%), at most %.2f s a file.\n",
      totals.certified, totals.refused, totals.certifySeconds, totals.optimiseSeconds,
      totals.optimiseSeconds > 0 ? 100 * totals.certifySeconds / totals.optimiseSeconds : 0.0,
      totals.slowestCertify);
  std::puts("\n| technique (with those above it) | median, total |\n|---|---|");
  for (std::size_t k = 0; k < totals.techniqueNames.size(); ++k)
    std::printf(
        "| %s | %s |\n", totals.techniqueNames[k].c_str(),
        RatiosText(totals.techniqueRatios[k], totals.techniqueTotals[k], totals.original).c_str());
  PrintLargestFiles(totals.streams);
  return ok ? 0 : 1;
}
