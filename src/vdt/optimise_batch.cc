#include "vdt/optimise_batch.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <new>

#include "vdt/batch_files.h"
#include "vdt/batch_queue.h"
#include "vdt/command_line.h"
#include "vdt/file_bytes.h"

namespace zepc {
namespace {

using Clock = std::chrono::steady_clock;

// What a worker hands to the writer.
struct Job {
  bool ok = false;
  std::string error;
  std::string input;
  OptimiseResult result;
  std::vector<FileId> read;
};

// The progress line on a terminal, rewritten in place and cleared before any
// other message; nothing elsewhere.
class Progress {
 public:
  explicit Progress(std::size_t total) : terminal_(isatty(STDERR_FILENO) != 0), total_(total) {}
  ~Progress() { Clear(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Clear() {
    if (shown_) std::fputs("\r\x1b[K", stderr);
    shown_ = false;
  }

  void Show(std::size_t done, std::int64_t saved, double elapsed) {
    if (!terminal_) return;
    char line[128];
    const double left = done == 0 ? 0.0 : elapsed * static_cast<double>(total_ - done) / done;
    std::snprintf(line, sizeof line, "\r%zu of %zu files, %lld bytes saved, %.0f s left\x1b[K",
                  done, total_, static_cast<long long>(saved), std::ceil(left));
    std::fputs(line, stderr);
    std::fflush(stderr);
    shown_ = true;
  }

 private:
  bool terminal_;
  std::size_t total_;
  bool shown_ = false;
};

// The job's own work, on a worker thread: nothing may escape it.
void Optimise(const BatchFile& file, const FileOptimiser& optimise, Job& job) {
  if (!file.failure.empty()) return;
  try {
    job.ok = optimise(file.input, job.input, job.result, job.read, job.error);
  } catch (const std::bad_alloc&) {
    job.error = "cannot optimise " + file.input + ": out of memory";
  } catch (const std::exception& e) {
    job.error = "internal error on " + file.input + ": " + e.what();
  }
}

// Writes a job's stream, whole or not at all, never over one of the inputs.
bool WriteOutput(const BatchFile& file, const std::vector<FileId>& inputs, Job& job,
                 std::string& error) {
  std::error_code ec;
  const std::filesystem::path parent = std::filesystem::path(file.output).parent_path();
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    std::filesystem::create_directories(parent, ec);
    if (ec) {
      error = "cannot write " + file.output + ": " + ec.message();
      return false;
    }
  }
  ReplaceOptions replace;
  replace.inputs = inputs;
  replace.inputs.insert(replace.inputs.end(), job.read.begin(), job.read.end());
  return WriteWholeFile(file.output, job.result.stream, error, replace);
}

std::string Ratio(std::uint64_t after, std::uint64_t before) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f",
                static_cast<double>(after) / static_cast<double>(before));
  return text;
}

}  // namespace

std::string BatchSummary(const std::vector<FileTally>& files, double seconds) {
  std::uint64_t before = 0;
  std::uint64_t after = 0;
  std::size_t failed = 0;
  std::vector<double> ratios;
  for (const FileTally& f : files) {
    if (f.failed) {
      ++failed;
      continue;
    }
    before += f.before;
    after += f.after;
    if (f.before > 0)
      ratios.push_back(static_cast<double>(f.after) / static_cast<double>(f.before));
  }
  std::string text = "files: " + std::to_string(files.size()) + ", written " +
                     std::to_string(files.size() - failed) + ", failed " + std::to_string(failed) +
                     "\n";
  text += "bytes: " + std::to_string(before) + " before, " + std::to_string(after) + " after, " +
          std::to_string(before - after) + " saved\n";
  if (!ratios.empty()) {
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n % 2 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2;
    char line[80];
    std::snprintf(line, sizeof line, "ratio: %s in all, median %.3f\n",
                  Ratio(after, before).c_str(), median);
    text += line;
  }
  for (const FileTally& f : files)
    if (!f.failed && !f.unchanged.empty())
      text += "kept unchanged: " + f.name + " (" + f.unchanged + ")\n";
  for (const FileTally& f : files)
    if (f.failed) text += "failed: " + f.name + "\n";
  if (seconds > 0) {
    char line[80];
    std::snprintf(line, sizeof line, "time: %.2f s, %.1f files a second\n", seconds,
                  static_cast<double>(files.size()) / seconds);
    text += line;
  }
  return text;
}

int RunOptimiseBatch(const BatchOptions& options, const FileOptimiser& optimise) {
  const auto start = Clock::now();
  std::error_code ec;
  std::filesystem::create_directories(options.outDir, ec);
  if (!std::filesystem::is_directory(options.outDir)) {
    ReportError("cannot write into " + options.outDir + ": " +
                (ec ? ec.message() : std::string("not a directory")));
    return VDT_FAILED;
  }
  const std::vector<BatchFile> files =
      ListBatchFiles(options.operands, options.walk, options.outDir);
  std::vector<FileId> inputs;
  for (const BatchFile& f : files)
    if (FileId id; IdentifyPath(f.input, id)) inputs.push_back(id);

  std::vector<Job> jobs(files.size());
  std::vector<FileTally> tallies(files.size());
  Progress progress(files.size());
  std::size_t done = 0;
  std::int64_t saved = 0;
  RunJobs(
      files.size(), options.jobs, [&](std::size_t i) { Optimise(files[i], optimise, jobs[i]); },
      [&](std::size_t i) {
        const BatchFile& file = files[i];
        Job& job = jobs[i];
        FileTally& tally = tallies[i];
        tally.name = file.input;
        std::string error = file.failure.empty() ? job.error : file.failure;
        tally.failed = !file.failure.empty() || !job.ok || !WriteOutput(file, inputs, job, error);
        if (tally.failed || !job.result.warnings.empty()) progress.Clear();
        if (tally.failed) {
          ReportError(error);
        } else {
          for (const std::string& warning : job.result.warnings)
            ReportWarning(file.input + ": " + warning);
          tally.before = job.input.size();
          tally.after = job.result.stream.size();
          saved += static_cast<std::int64_t>(tally.before) - static_cast<std::int64_t>(tally.after);
          if (job.result.stream == job.input)
            tally.unchanged = job.result.warnings.empty() ? "no shorter stream found"
                                                          : job.result.warnings.back();
        }
        job = Job{};  // the bytes are no longer needed
        progress.Show(++done, saved, std::chrono::duration<double>(Clock::now() - start).count());
      });
  progress.Clear();
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!WriteStandardOutput(BatchSummary(tallies, seconds))) return VDT_FAILED;
  const bool failed =
      std::any_of(tallies.begin(), tallies.end(), [](const FileTally& t) { return t.failed; });
  return failed ? VDT_FAILED : VDT_OK;
}

}  // namespace zepc
