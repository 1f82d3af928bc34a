// vdt optimise --out-dir: many files optimised apart, several at once, each
// written whole under its own name in the output directory; a failure in one
// file stops none of the others.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "optimise/optimise_stream.h"
#include "platform/file_replacement.h"

namespace zepc {

struct BatchOptions {
  std::vector<std::string> operands;  // FILEs, and with walk directories
  std::string outDir;
  bool walk = false;  // -r: the files below the directories among the operands
  int jobs = 1;       // files optimised at once
};

// What a run of vdt optimise does with its FILEs, here with one file: its
// bytes in input, the optimised stream in result, the files read (the file
// and a page's chained files) added to read. False with a message in error.
using FileOptimiser =
    std::function<bool(const std::string& path, std::string& input, OptimiseResult& result,
                       std::vector<FileId>& read, std::string& error)>;

// Optimises every file into options.outDir: failures and warnings on standard
// error as they come, a progress line there too on a terminal, the summary
// on standard output. VDT_OK when every file was written, VDT_FAILED when one
// was not (the others are) or the directory cannot be made.
int RunOptimiseBatch(const BatchOptions& options, const FileOptimiser& optimise);

// One file of a batch, for the summary.
struct FileTally {
  std::string name;
  bool failed = false;
  std::uint64_t before = 0;  // bytes in
  std::uint64_t after = 0;   // bytes written
  std::string unchanged;     // why the output is the input's own bytes
};

// The summary: files, bytes before and after, total and median ratio, the
// files kept unchanged and why, the files that failed; the time taken when
// seconds is positive.
std::string BatchSummary(const std::vector<FileTally>& files, double seconds);

}  // namespace zepc
