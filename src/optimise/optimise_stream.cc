#include "optimise/optimise_stream.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "certify/reference_judge.h"
#include "import/page_from_grid.h"
#include "import/recompile.h"
#include "optimise/candidate_pool.h"
#include "optimise/code_pruning.h"
#include "optimise/look_normalise.h"
#include "optimise/option_sets.h"
#include "optimise/orphan_halves.h"
#include "optimise/page_streams.h"
#include "optimise/row_splice.h"
#include "optimise/searched_streams.h"

namespace zepc {
namespace {

enum Technique : int {
  TECH_INPUT,
  TECH_DEFAULT,
  TECH_OPTION_SETS,
  TECH_LOOKS,
  TECH_ORPHANS,
  TECH_SEARCH,
  TECH_SPLICE,
  TECH_PRUNING,
  TECH_COUNT,
};

constexpr const char* TECHNIQUE_NAMES[TECH_COUNT] = {"input",
                                                     "zepc, default options",
                                                     "zepc, best option set",
                                                     "zepc on look-alike cells",
                                                     "zepc, then orphan halves made again",
                                                     "searching encoder",
                                                     "rows joined from several streams",
                                                     "codes deleted, runs repeated"};

// A stream the optimiser's judge accepted, and the technique that made it.
struct Accepted {
  std::string stream;
  int technique;
};

struct Search {
  const Replayed& original;
  const OptimiseOptions& options;
  OptimiseResult& result;
  Judge judge;
  std::string statusCodes;
  std::vector<std::string> bodies;  // every body made, for joining rows
  std::vector<Accepted> accepted;   // the best of each offer, for the reference judge
};

void Offer(Search& s, int technique, const BestStream& best) {
  OptimiseResult& result = s.result;
  if (best.found) s.accepted.push_back({best.stream, technique});
  TechniqueBytes& t = result.techniques[technique];
  t.candidates += best.made;
  t.accepted += best.found;
  if (!best.found) return;
  if (t.bytes == 0 || best.stream.size() < t.bytes) t.bytes = best.stream.size();
  if (best.stream.size() < result.stream.size()) {
    result.stream = best.stream;
    result.winner = t.name;
  }
}

// Bodies of the screen compiled with each option set, the status row first
// and the codes after last.
std::vector<BodyMaker> ScreenBodies(const Search& s, std::shared_ptr<const ScreenGrid> screen,
                                    const std::vector<OptionSet>& sets,
                                    const std::string& after = "") {
  // A stream that leaves cells of the page unwritten draws over the screen.
  bool clears = true;
  for (int r = 1; r < GRID_ROWS; ++r)
    for (const bool w : s.original.written[r])
      clears = clears && w;
  std::vector<BodyMaker> makers;
  for (const OptionSet& set : sets)
    makers.push_back(
        [screen, clears, after, options = set.options, prefix = s.statusCodes](std::string& body) {
          if (!CompileScreen(*screen, options, body, clears)) return false;
          body.insert(0, prefix);
          body += after;
          return true;
        });
  return makers;
}

// Bodies of the screen's look-alike screens.
std::vector<BodyMaker> LookBodies(const Search& s, const ScreenGrid& screen,
                                  const std::vector<OptionSet>& sets,
                                  const std::string& after = "") {
  std::vector<BodyMaker> looks;
  const NormaliseChoice choices[] = {{true, true}, {true, false}, {false, true}};
  for (const NormaliseChoice& choice : choices) {
    auto alike = std::make_shared<ScreenGrid>();
    NormaliseLooks(screen, choice, *alike);
    for (BodyMaker& m : ScreenBodies(s, alike, sets, after))
      looks.push_back(std::move(m));
  }
  return looks;
}

void RunPageCandidates(Search& s, std::string_view input) {
  if (!StatusRowCodes(s.original, s.statusCodes)) {
    s.result.warnings.push_back(
        "the status row holds cells that only the input's own codes draw: the page encoders are "
        "left out");
    return;
  }
  auto page = std::make_unique<PageImage>();
  PageFromGrid(*s.original.grid, *page);
  const ProgramOptions base = DefaultOptionsFor(*page);
  const std::shared_ptr<const ScreenGrid> screen(s.original.grid.get(), [](auto*) {});
  const int threads = s.options.threads;
  Offer(s, TECH_DEFAULT,
        BestOfBodies(ScreenBodies(s, screen, {OptionSet{"default", base}}), s.judge, threads,
                     &s.bodies));
  const std::vector<OptionSet> sets = EncoderOptionSets(base, s.options.csi);
  Offer(s, TECH_OPTION_SETS,
        BestOfBodies(ScreenBodies(s, screen, sets), s.judge, threads, &s.bodies));
  Offer(s, TECH_LOOKS,
        BestOfBodies(LookBodies(s, *s.original.grid, sets), s.judge, threads, &s.bodies));

  // Covered halves no page can draw: the page without them, then they are
  // made as the input made them.
  std::string orphanCodes;
  auto rest = std::make_shared<ScreenGrid>();
  if (!OrphanMakers(input, s.original, orphanCodes, *rest)) return;
  std::vector<BodyMaker> overOrphans = ScreenBodies(s, rest, sets, orphanCodes);
  for (BodyMaker& m : LookBodies(s, *rest, sets, orphanCodes))
    overOrphans.push_back(std::move(m));
  Offer(s, TECH_ORPHANS, BestOfBodies(overOrphans, s.judge, threads, &s.bodies));
}

void RunSearchedCandidates(Search& s, std::string_view input) {
  std::vector<std::string> bodies;
  SearchedStreams(s.original, input, s.options, bodies);
  std::vector<BodyMaker> makers;
  for (const std::string& body : bodies)
    makers.push_back([body](std::string& out) {
      out = body;
      return true;
    });
  Offer(s, TECH_SEARCH, BestOfBodies(makers, s.judge, s.options.threads, &s.bodies));
}

// Rows of every body made, and of the input itself, joined.
void RunSplicedCandidate(Search& s, std::string_view input) {
  s.bodies.emplace_back(input);
  std::string spliced;
  std::vector<BodyMaker> makers;
  if (SpliceRows(s.bodies, s.original, spliced))
    makers.push_back([&spliced](std::string& out) {
      out = spliced;
      return true;
    });
  Offer(s, TECH_SPLICE, BestOfBodies(makers, s.judge, 1));
}

// The screens the output must draw the input's picture over.
std::vector<StartScreen> StartsFor(const OptimiseOptions& options) {
  if (options.over) return {StartAfter(*options.over, "the screen of --over")};
  return ProbeStarts();
}

// The smallest accepted stream the reference judge certifies becomes the
// result; each one it refuses is reported as a fault of the optimiser's judge.
void Certify(Search& s, std::string_view input, const std::vector<StartScreen>& starts) {
  const auto started = std::chrono::steady_clock::now();
  OptimiseResult& result = s.result;
  std::stable_sort(s.accepted.begin(), s.accepted.end(), [](const Accepted& a, const Accepted& b) {
    return a.stream.size() < b.stream.size();
  });
  result.stream.assign(input);
  result.winner = TECHNIQUE_NAMES[TECH_INPUT];
  // The input is drawn over every start screen once, when a first candidate
  // needs judging.
  std::unique_ptr<ReferenceJudge> reference;
  for (std::size_t i = 0; i < s.accepted.size(); ++i) {
    const Accepted& a = s.accepted[i];
    if (a.stream.size() >= input.size()) break;
    if (i > 0 && a.stream == s.accepted[i - 1].stream) continue;
    if (!reference)
      reference = std::make_unique<ReferenceJudge>(input, starts, s.options.pictureOnly);
    ++result.certified;
    const ReferenceVerdict verdict = reference->Judge(a.stream);
    if (verdict.same) {
      result.stream = a.stream;
      result.winner = TECHNIQUE_NAMES[a.technique];
      break;
    }
    ++result.refused;
    result.warnings.push_back("fault: the optimiser's judge accepted a stream of " +
                              std::to_string(a.stream.size()) + " bytes (" +
                              TECHNIQUE_NAMES[a.technique] +
                              ") that the reference judge refuses: " + verdict.difference);
  }
  result.certifySeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

}  // namespace

void OptimiseStream(std::string_view input, const OptimiseOptions& options,
                    OptimiseResult& result) {
  result = OptimiseResult{};
  result.stream.assign(input);
  result.winner = TECHNIQUE_NAMES[TECH_INPUT];
  for (const char* name : TECHNIQUE_NAMES)
    result.techniques.push_back({name});
  result.techniques[TECH_INPUT] = {TECHNIQUE_NAMES[TECH_INPUT], input.size(), 1, 1};

  const Replayed original = Replay(input);
  if (original.marks.downloadsSets) {
    result.warnings.push_back(
        "the stream downloads characters or uses a downloaded set, which a replay cannot "
        "check: passed through unchanged");
    return;
  }
  const std::vector<StartScreen> starts = StartsFor(options);
  Judge judge{original, options.pictureOnly, OriginalTails(input), {}, {}, false};
  JudgeOverStarts(judge, input, starts);
  Search s{original, options, result, std::move(judge), "", {}, {}};
  RunPageCandidates(s, input);
  if (options.search) RunSearchedCandidates(s, input);
  RunSplicedCandidate(s, input);
  if (options.prune) {
    BestStream pruned;
    pruned.made = 1;
    pruned.stream = PruneCodes(result.stream, original, options.pictureOnly);
    pruned.found =
        pruned.stream.size() < result.stream.size() && SameOverStarts(s.judge, pruned.stream);
    Offer(s, TECH_PRUNING, pruned);
  }
  Certify(s, input, starts);
}

}  // namespace zepc
