// Candidates judged against the original: each stream body is completed with
// the codes that leave the original's end state and replayed; the smallest
// one judged the same wins. Bodies are made and judged on several threads.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "certify/start_screens.h"
#include "optimise/replay.h"

namespace zepc {

// What a candidate is judged against.
struct Judge {
  const Replayed& original;
  bool pictureOnly = false;
  // Last pieces of the original stream, from a positioning to its end: they
  // leave its end state when the codes of EndFixups cannot (a zone already
  // applied by a delimiter), by writing their cells once more.
  std::vector<std::string> tails;
  // The screens the stream may be drawn over, and the original's screen over
  // each: a candidate must leave the same picture over every one.
  std::vector<StartScreen> starts;
  std::vector<std::shared_ptr<const ScreenGrid>> originalOver;
  bool originalClears = false;  // the original holds an FF outside any sequence
};

// Sets the screens the judge also compares over, and plays the original
// over each.
void JudgeOverStarts(Judge& judge, std::string_view original, std::vector<StartScreen> starts);

// True when stream leaves the original's picture over every start screen of
// the judge (rows 0 to 24).
bool SameOverStarts(const Judge& judge, std::string_view stream);

// The tails of original worth trying: from each of its last few sequences to
// the end, shortest first, without NUL.
std::vector<std::string> OriginalTails(std::string_view original);

// The body completed with the shortest end-state proposal that makes the
// replay the same as the original, into out; false when none does.
bool CompleteAndJudge(const std::string& body, const Judge& judge, std::string& out);

// A maker of one body; false when it cannot be made.
using BodyMaker = std::function<bool(std::string&)>;

struct BestStream {
  bool found = false;
  std::string stream;
  int made = 0;    // bodies made
  int judged = 0;  // of them replayed and judged
};

// Makes every body, then judges them from the shortest up until no body left
// can beat the best found: the smallest stream judged the same. Every body
// made is appended to made when it is given.
BestStream BestOfBodies(const std::vector<BodyMaker>& makers, const Judge& judge, int threads,
                        std::vector<std::string>* made = nullptr);

// Runs job(i) for i in 0..count-1 on up to threads threads. An exception of
// a job is thrown again once every thread has ended; the jobs not started by
// then are not run.
void ParallelFor(std::size_t count, int threads, const std::function<void(std::size_t)>& job);

}  // namespace zepc
