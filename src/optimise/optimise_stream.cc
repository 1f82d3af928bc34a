#include "optimise/optimise_stream.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

#include "certify/reference_judge.h"
#include "import/download_codes.h"
#include "import/page_from_grid.h"
#include "import/recompile.h"
#include "optimise/candidate_pool.h"
#include "optimise/code_pruning.h"
#include "optimise/code_shortening.h"
#include "optimise/download_split.h"
#include "optimise/end_fixup.h"
#include "optimise/fewest_bytes.h"
#include "optimise/look_normalise.h"
#include "optimise/option_sets.h"
#include "optimise/orphan_halves.h"
#include "optimise/page_streams.h"
#include "optimise/row_splice.h"
#include "optimise/runners_up.h"
#include "optimise/searched_streams.h"
#include "screen/videotex_codes.h"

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
  TECH_SHORTENING,
  TECH_RUNNERS_UP,
  TECH_DOWNLOADS,
  TECH_COUNT,
};

constexpr const char* TECHNIQUE_NAMES[TECH_COUNT] = {"input",
                                                     "zepc, default options",
                                                     "zepc, best option set",
                                                     "zepc on look-alike cells",
                                                     "zepc, then orphan halves made again",
                                                     "searching encoder",
                                                     "rows joined from several streams",
                                                     "codes deleted, runs repeated",
                                                     "codes replaced by shorter ones",
                                                     "the same on the runners-up",
                                                     "downloads loaded, the rest optimised"};
// Rows of the runs that ask for them, after the others.
constexpr const char* WITHOUT_CSI_NAME = "the whole run without CSI sequences";
constexpr const char* OVER_NAME = "searching encoder over the --over screen";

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
  if (t.accepted == 1 || best.stream.size() < t.bytes) t.bytes = best.stream.size();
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
  // One unwritten cell is enough to turn clearing off. Row 0 is left out because its codes come
  // from statusCodes.
  for (int r = 1; r < GRID_ROWS; ++r)
    for (const bool w : s.original.written[r])
      clears = clears && w;
  // The makers run after this function has returned, and on several threads, so they hold copies
  // and share ownership of the screen. The status codes are copied here too, so they must be ready
  // before this call.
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
    // Each choice needs a screen of its own, kept alive by its makers.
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
      result.winner = result.techniques[a.technique].name;
      break;
    }
    ++result.refused;
    result.warnings.push_back("fault: the optimiser's judge accepted a stream of " +
                              std::to_string(a.stream.size()) + " bytes (" +
                              result.techniques[a.technique].name +
                              ") that the reference judge refuses: " + verdict.difference);
  }
  result.certifySeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
}

// A post-pass (deletion or shortening) judges each edit by a replay from a
// cleared screen, which sees nothing of the busy start screens; its result is
// then judged over them whole. A stream that draws over the screen may lose
// every edit that way, to one that shows only there: the pass is then run
// again with each edit judged over the start screens as well.
using PassFunction = std::string (*)(const std::string&, const EditJudge&);

std::string PostPass(const Search& s, const std::string& stream, PassFunction pass) {
  EditJudge judge{s.original, s.options.pictureOnly, {}};
  std::string out = pass(stream, judge);
  if (out.size() >= stream.size() || SameOverStarts(s.judge, out)) return out;
  judge.whole = [&s](const std::string& edited) { return SameOverStarts(s.judge, edited); };
  return pass(stream, judge);
}

// The best so far after a post-pass, offered when it is shorter and draws
// the picture over every start screen.
void OfferPostPass(Search& s, int technique, PassFunction pass) {
  BestStream edited;
  edited.made = 1;
  edited.stream = PostPass(s, s.result.stream, pass);
  edited.found =
      edited.stream.size() < s.result.stream.size() && SameOverStarts(s.judge, edited.stream);
  Offer(s, technique, edited);
}

// The streams a few bytes longer than the winner, deleted and shortened in
// their turn: one may end shorter than the winner did.
void OfferRunnersUp(Search& s) {
  std::vector<std::string> accepted;
  for (const Accepted& a : s.accepted)
    accepted.push_back(a.stream);
  BestStream best;
  for (const std::string& stream : RunnersUp(accepted, s.result.stream)) {
    ++best.made;
    std::string edited = PostPass(s, PostPass(s, stream, PruneCodes), ShortenCodes);
    const std::size_t bar = best.found ? best.stream.size() : s.result.stream.size();
    if (edited.size() >= bar || !SameOverStarts(s.judge, edited)) continue;
    best.found = true;
    best.stream = std::move(edited);
  }
  Offer(s, TECH_RUNNERS_UP, best);
}

// CSI sequences change what every technique tries (more option sets, another
// search, another winner to prune), so a run with them can end longer than
// the run without them. The run without them is made too, and the shorter
// of the two kept: more techniques never give a longer stream.
void KeepBestWithoutCsi(Search& s, std::string_view input) {
  OptimiseOptions without = s.options;
  without.csi = false;
  OptimiseResult plain;
  OptimiseStream(input, without, plain);
  // Named in place: a temporary moved in here makes GCC 12's link-time
  // optimiser warn of a copy past the end of the short-string buffer.
  s.result.techniques.emplace_back().name = WITHOUT_CSI_NAME;
  BestStream best;
  best.made = 1;
  best.found = true;
  best.stream = std::move(plain.stream);
  Offer(s, static_cast<int>(s.result.techniques.size()) - 1, best);
}

// With --over, the search from the screen the --over files leave: cells
// that already look right there are kept, not drawn again. Such a stream
// need draw the input's picture over that screen only, so it is judged by
// the replay of both after those files, and offered after the post-passes,
// whose edits are judged from a cleared screen.
void OfferOverSearch(Search& s, std::string_view input) {
  const std::string& over = *s.options.over;
  std::string both = over;
  both += input;
  const Replayed whole = Replay(both);
  std::vector<std::string> bodies;
  SearchedOverStreams(whole, over, s.options, bodies);
  s.result.techniques.emplace_back().name = OVER_NAME;
  BestStream best;
  // Judged, and completed with the codes that leave the end state, as a
  // stream played after the --over files; over a cleared screen it is not.
  const Judge judge{whole, s.options.pictureOnly, OriginalTails(both), {}, {}, false};
  for (const std::string& body : bodies) {
    ++best.made;
    std::string done;
    if (!CompleteAndJudge(over + body, judge, done) || done.compare(0, over.size(), over) != 0)
      continue;
    done.erase(0, over.size());
    if (best.found && done.size() >= best.stream.size()) continue;
    best.found = true;
    best.stream = std::move(done);
  }
  // The deletions and shortenings too, each edit judged after the --over
  // files, none made in them.
  if (best.found && s.options.prune) {
    const EditJudge keepOver{whole, s.options.pictureOnly, [&over](const std::string& edited) {
                               return edited.compare(0, over.size(), over) == 0;
                             }};
    const std::string edited = ShortenCodes(PruneCodes(over + best.stream, keepOver), keepOver);
    if (edited.size() < over.size() + best.stream.size()) best.stream = edited.substr(over.size());
  }
  Offer(s, static_cast<int>(s.result.techniques.size()) - 1, best);
}

// One candidate of OptimiseDownloads, from the stream without its downloads
// (their cells blank or not).
BestStream DownloadCandidate(const Search& s, std::string_view input, bool blanks) {
  const OptimiseOptions& options = s.options;
  const Replayed& original = s.original;
  const std::string plain = WithoutDownloads(input, blanks);
  OptimiseResult body;
  OptimiseOptions inner = options;
  inner.pictureOnly = true;
  OptimiseStream(plain, inner, body);
  const GlyphMemory glyphs =
      options.pictureOnly ? GlyphsShown(*original.grid) : original.grid->glyphs;
  const std::string made = LoadingCodes(glyphs, original.grid.get()) + body.stream +
                           RedrawDownloadedCells(*original.grid, 0).codes;
  // The standard sets back before the codes that put the end state right, so
  // that a character sent again there is a standard one; the sets in use last.
  std::string standard;
  const TerminalEnd madeEnd = Replay(made).end;
  if (madeEnd.g0Downloaded) standard += "\x1b(@";
  if (madeEnd.g1Downloaded) standard += "\x1b)c";
  const std::string beforeEnd = made + standard;
  std::vector<std::string> tails{""};
  if (!options.pictureOnly)
    for (const std::string& fix : EndFixups(Replay(beforeEnd).end, original.end)) {
      tails.push_back(fix);
      // The character a REP repeats, most often the one left of where the
      // stream ends: a step back over it and it again.
      if (original.end.col > 0 && original.end.lastChar != 0)
        tails.push_back(fix + static_cast<char>(CODE_BS) +
                        static_cast<char>(original.end.lastChar));
    }
  std::string sets;
  if (original.end.g0Downloaded) sets += "\x1b( B";
  if (original.end.g1Downloaded) sets += "\x1b) C";
  BestStream best;
  for (const std::string& tail : tails) {
    ++best.made;
    const std::string candidate = beforeEnd + tail + sets;
    if (!SameOutcome(original, Replay(candidate), options.pictureOnly) ||
        !SameOverStarts(s.judge, candidate))
      continue;
    best.found = true;
    best.stream = candidate;
    break;
  }
  return best;
}

// A stream that downloads characters or designates a downloaded set: the
// loading of its glyphs (only those the screen shows when only the picture
// counts), the stream without its downloads optimised as any other (for its
// picture: what follows puts the end state right), the cells drawn with the
// downloaded sets drawn again, then the codes that leave the original's end
// state and sets in use. Judged as any candidate.
// False when the stream is to be written as it is.
bool OptimiseDownloads(Search& s, std::string_view input) {
  if (Replay(WithoutDownloads(input, false)).marks.downloadsSets) {
    // A downloaded set designated as G2 or G3, which no replay reads.
    s.result.warnings.push_back(
        "the stream designates a downloaded set as G2 or G3, which a replay cannot check: "
        "passed through unchanged");
    return false;
  }
  for (const bool blanks : {false, true})
    Offer(s, TECH_DOWNLOADS, DownloadCandidate(s, input, blanks));
  return true;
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
  const std::vector<StartScreen> starts = StartsFor(options);
  Judge judge{original, options.pictureOnly, OriginalTails(input), {}, {}, false};
  JudgeOverStarts(judge, input, starts);
  Search s{original, options, result, std::move(judge), "", {}, {}};
  const bool downloads = original.marks.downloadsSets;
  // A downloaded set designated as G2 or G3 is written as it is.
  if (downloads && !OptimiseDownloads(s, input)) return Certify(s, input, starts);
  // Once the best is as short as any stream can be, nothing after it can
  // win: a stream of a few bytes costs no search.
  std::optional<std::size_t> fewest;
  const auto unbeatable = [&] {
    if (result.stream.size() > FEWEST_BYTES_TRIED) return false;
    if (!fewest) fewest = FewestBytesPossible(original, options.pictureOnly);
    return result.stream.size() <= *fewest;
  };
  if (!downloads) {
    if (!unbeatable()) RunPageCandidates(s, input);
    if (options.search && !unbeatable()) RunSearchedCandidates(s, input);
    if (!unbeatable()) RunSplicedCandidate(s, input);
  }
  // The best so far (a download stream's too, the input itself included)
  // less the codes that change nothing, then with codes made shorter.
  if (options.prune && !unbeatable()) OfferPostPass(s, TECH_PRUNING, PruneCodes);
  if (options.prune && !unbeatable()) OfferPostPass(s, TECH_SHORTENING, ShortenCodes);
  if (!downloads) {
    if (options.prune && !unbeatable()) OfferRunnersUp(s);
    if (options.csi) KeepBestWithoutCsi(s, input);
    if (options.over && options.search) OfferOverSearch(s, input);
  }
  Certify(s, input, starts);
}

}  // namespace zepc
