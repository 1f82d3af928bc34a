// vdt optimise: the shortest stream found that leaves the same picture (and
// the same terminal state) as the videotex and page files played in order.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "codebuf/code_buffer.h"
#include "optimise/optimise_stream.h"
#include "platform/file_replacement.h"
#include "vdt/commands.h"
#include "vdt/file_bytes.h"
#include "vdt/optimise_batch.h"
#include "vdt/output_names.h"
#include "vdt/page_codes.h"
#include "vdt/size_line.h"

namespace zepc {
namespace {

// The ceiling for a number given to -j and for the processor count a batch falls back on.
// THREADS_NEED and the help text of --jobs spell out the same 64 by hand, so the three must change
// together.
constexpr int THREADS_MAX = 64;
constexpr std::string_view THREADS_NEED = "a whole number from 1 to 64";

// The long names are the keys that args.Has and args.Value look up in the functions below, so a
// renamed row must be renamed there too. Only --over is gathered by walking args.options, because
// it may be given more than once.
const OptionDef OPTIMISE_OPTIONS[] = {
    {'o', "output", "OUT", "a file name",
     "the videotex file to write (required, except\n"
     "with --out-dir; not a name ending in .zep, .png,\n"
     ".gif, .jpg or .jpeg)"},
    {0, "picture-only", "", "",
     "only the picture counts: the cursor, attributes and\n"
     "modes may end otherwise than the FILEs leave them"},
    {0, "csi", "", "", "candidates may use CSI sequences (not every Minitel\nhas them)"},
    {0, "report", "", "", "print the bytes each technique reached and saved"},
    {'j', "jobs", "N", THREADS_NEED,
     "judge candidates on N threads, 1 to 64 (default 1);\n"
     "with --out-dir, optimise N files at once, each on\n"
     "one thread (default: one a processor, at most 64)"},
    {0, "out-dir", "DIR", "a directory",
     "optimise each FILE apart into DIR, under its own\n"
     "name (a page file's .zep made .vdt); not with -o"},
    {'r', "recursive", "", "",
     "with --out-dir, the .vdt and .zep files below the\n"
     "directories among the FILEs, under their path\n"
     "relative to that directory"},
    {0, "over", "FILE", "a file name",
     "the stream is drawn over the screen FILE leaves\n"
     "(played from a cleared screen; give it again for\n"
     "more files, played in order): the output need draw\n"
     "the same picture over that screen only, and may\n"
     "keep the cells that already look right there"},
};

// Leaves threads untouched on failure. from_chars takes no leading space or plus sign and reports
// overflow in ec. The comparison of end with the end of the text refuses trailing characters: "8x"
// stops at the x and fails, while "65" parses whole and fails on the range.
bool ParseThreads(std::string_view text, int& threads) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > THREADS_MAX)
    return false;
  threads = n;
  return true;
}

// The bytes a file sends: a page file compiled as zepc would, a videotex file
// as it is. The file and a page's chained files are added to read.
bool StreamOfFile(const std::string& path, std::string& stream, std::string& error,
                  std::vector<FileId>& read) {
  // The file's codes are appended to stream, not put in its place, which is how several files
  // become one stream played in order. After a failure stream still holds what the earlier files
  // added.
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  // The identity is taken from the open descriptor for "-", so a file redirected into standard
  // input is recorded like a named one. Failing to identify an input is no error; it is just not
  // added.
  if (FileId id; path == "-" ? IdentifyDescriptor(STDIN_FILENO, id) : IdentifyPath(path, id))
    read.push_back(id);
  // The bytes are tested as well as the name, so a page file that comes through standard input or
  // under another extension is compiled too.
  if (!IsPageFile(path, bytes)) {
    stream += bytes;
    return true;
  }
  CodeBuffer codes;
  if (!CompilePageBytes(path, bytes, codes, error, &read)) return false;
  stream += CodeBytes(codes);
  return true;
}

// What a run does with its FILEs, and a batch with each file: the FILEs
// played in order, optimised. False with a message in error when a file
// cannot be read or compiled.
bool OptimiseFiles(const std::vector<std::string>& paths, const OptimiseOptions& options,
                   std::string& input, OptimiseResult& result, std::vector<FileId>& read,
                   std::string& error) {
  // The FILEs are joined first and optimised once as a single stream, so savings may reach across
  // the border between two files. input is appended to, not cleared: the caller passes it empty.
  for (const std::string& path : paths)
    if (!StreamOfFile(path, input, error, read)) return false;
  OptimiseStream(input, options, result);
  return true;
}

// The processors this run may use, at most THREADS_MAX.
int Processors() {
  // The affinity mask counts the processors this process may run on, so a run confined to 2 of 16
  // gets 2. hardware_concurrency may return 0 when the number is not known, which the clamp raises
  // to 1.
  cpu_set_t set;
  int n = sched_getaffinity(0, sizeof set, &set) == 0
              ? CPU_COUNT(&set)
              : static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(n, 1, THREADS_MAX);
}

// vdt optimise --out-dir: each FILE apart, -j files at once on one thread each.
int RunBatch(const ScannedArgs& args, OptimiseOptions options) {
  // Both options describe a single output. When both are given, the message names --output.
  if (args.Has("output") || args.Has("report"))
    return UsageError(OPTIMISE_COMMAND, std::string("option '--") +
                                            (args.Has("output") ? "output" : "report") +
                                            "' does not go with '--out-dir'");
  for (const std::string& path : args.operands)
    if (path == "-")
      return UsageError(OPTIMISE_COMMAND, "standard input has no name to write under --out-dir");
  BatchOptions batch;
  batch.operands = args.operands;
  batch.outDir = args.Value("out-dir");
  batch.walk = args.Has("recursive");
  // options.threads still holds the number given to -j here, so it must be read before the next
  // statement sets it to 1. Under --out-dir that number means files at once: -j 8 runs eight files
  // with one judging thread each, not 64 threads.
  batch.jobs = args.Has("jobs") ? options.threads : Processors();
  options.threads = 1;
  // The lambda holds its own copy of options and hands OptimiseFiles a list of one path, so each
  // file is optimised as a stream of its own with the same settings.
  return RunOptimiseBatch(
      batch, [options](const std::string& path, std::string& input, OptimiseResult& result,
                       std::vector<FileId>& read, std::string& error) {
        return OptimiseFiles({path}, options, input, result, read, error);
      });
}

// Equal text matches even when neither file exists. Otherwise the file system decides, so
// "./a.vdt" and "a.vdt" match, as do links to one file. An error, such as an output not created
// yet, goes into ec and counts as different.
bool SamePath(const std::string& a, const std::string& b) {
  std::error_code ec;
  return a == b || std::filesystem::equivalent(a, b, ec);
}

// The lines of --report: for each technique, in the order they run, the
// shortest stream it reached, its ratio to the input and what it saved on the
// best before it; then what was written, and what the reference judge's
// certification judged and refused.
std::string ReportText(const std::string& input, const OptimiseResult& result) {
  std::string text;
  char line[256];
  // A line longer than the buffer is cut, never read past its end.
  const auto add = [&](int n) {
    // snprintf returns the length the whole line would have had, or a negative number on failure.
    // A return of 300 appends the 255 characters that are in the buffer, and -1 appends none.
    text.append(line, std::min(static_cast<std::size_t>(std::max(n, 0)), sizeof line - 1));
  };
  // An empty input would make the ratios divide by zero.
  const double size = input.empty() ? 1.0 : static_cast<double>(input.size());
  // The names' column as wide as the longest.
  int w = 34;
  // The column is 34 to 60 wide. A name longer than 60 is not cut by the format; it pushes the
  // rest of its row to the right.
  for (const TechniqueBytes& t : result.techniques)
    w = std::max(w, static_cast<int>(std::min<std::size_t>(t.name.size(), 60)));
  add(std::snprintf(line, sizeof line, "%-*s %8s %7s %7s\n", w, "technique", "bytes", "ratio",
                    "saved"));
  // Starts at the input's size, so the first technique is measured against the input itself. With
  // an input of 1000 bytes and techniques reaching 900, 950 and 850, the saved column shows 100, 0
  // and 50.
  std::uint64_t best = input.size();
  for (const TechniqueBytes& t : result.techniques) {
    // With no candidate accepted there is no size to show, and best must stay as it was for the
    // next row.
    if (t.accepted == 0) {
      add(std::snprintf(line, sizeof line, "%-*s %8s %7s %7s  (%d tried)\n", w, t.name.c_str(), "-",
                        "-", "-", t.candidates));
      continue;
    }
    // The sizes are unsigned, so a technique that ends longer than best must be caught before
    // subtracting, or the difference would wrap to a huge number.
    const std::uint64_t saved = t.bytes < best ? best - t.bytes : 0;
    best = std::min(best, t.bytes);
    add(std::snprintf(line, sizeof line, "%-*s %8llu %7.3f %7llu  (%d tried)\n", w, t.name.c_str(),
                      static_cast<unsigned long long>(t.bytes), static_cast<double>(t.bytes) / size,
                      static_cast<unsigned long long>(saved), t.candidates));
  }
  add(std::snprintf(line, sizeof line, "%-*s %8zu %7.3f %7s  by %s\n", w, "written",
                    result.stream.size(), static_cast<double>(result.stream.size()) / size, "",
                    result.winner.c_str()));
  add(std::snprintf(line, sizeof line,
                    "certified by the reference judge: %d judged, %d refused (%.2f s)\n",
                    result.certified, result.refused, result.certifySeconds));
  return text;
}

}  // namespace

const CommandDef OPTIMISE_COMMAND{
    .name = "optimise",
    .operands = "FILE...",
    .summary = "write the shortest stream found that shows the same screen",
    .about =
        "Plays the FILEs one after the other from a cleared screen (a page file, .ZEP,\n"
        "compiled first as zepc would) and writes to OUT the shortest videotex stream\n"
        "found that leaves the same picture: the same pixels as vdt show draws them, in\n"
        "both phases of flashing and with concealed characters hidden and revealed, the\n"
        "same cells written (the others keep what the screen showed before), and the\n"
        "cursor, attributes, modes, cursor visibility and downloaded characters as the\n"
        "FILEs leave them. Every candidate is replayed and judged before it may win, and\n"
        "the winner is certified again by a reference judge (the viewer's whole-screen\n"
        "pictures and every field of the terminal's state) before it is written; at\n"
        "worst OUT is the FILEs' own bytes. A stream that does not clear the whole\n"
        "screen is drawn over whatever the screen shows: OUT draws the same picture over\n"
        "any screen (judged over the cleared screen and over busy screens of every kind\n"
        "of zone), or over the one --over names. A FILE of \"-\" is standard input. On a\n"
        "terminal a last line tells the bytes before and after and their seconds at\n"
        "1200 baud.\n"
        "With --out-dir DIR each FILE is optimised apart into DIR, several at once, with\n"
        "a progress line on a terminal and a summary at the end; a file that fails stops\n"
        "none of the others.\n",
    .options = OPTIMISE_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success (also with warnings), 1 when a file cannot be read,\n"
        "compiled or written (with --out-dir: any file), 2 for a wrong command line.\n",
};

// The command line is checked in full before a file's contents are read, then the inputs are read,
// the stream is optimised and OUT is written, and only then is anything printed. A usage error or
// an unreadable input therefore leaves an existing OUT as it was.
int RunOptimiseCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(OPTIMISE_COMMAND, params, args, status)) return status;
  OptimiseOptions options;
  options.pictureOnly = args.Has("picture-only");
  options.csi = args.Has("csi");
  // Parsed before the --out-dir branch because RunBatch takes its number of jobs from
  // options.threads. Without --jobs the default in OptimiseOptions stands.
  if (args.Has("jobs") && !ParseThreads(args.Value("jobs"), options.threads))
    return UsageError(OPTIMISE_COMMAND, "option '--jobs' needs " + std::string(THREADS_NEED));
  if (args.operands.empty()) return UsageError(OPTIMISE_COMMAND, "no file to optimise");
  std::vector<std::string> overFiles;
  // Kept in command line order, since the files are played in that order to make the screen
  // underneath.
  for (const ScannedOption& o : args.options)
    if (o.def->longName == "over") overFiles.push_back(o.value);
  if (args.Has("out-dir")) {
    if (!overFiles.empty())
      return UsageError(OPTIMISE_COMMAND, "option '--over' goes with one output, not '--out-dir'");
    return RunBatch(args, options);
  }
  if (args.Has("recursive"))
    return UsageError(OPTIMISE_COMMAND, "option '--recursive' needs '--out-dir'");
  const std::string output = args.Value("output");
  // Must come before the name check, because OutputNameMismatch accepts an empty path.
  if (output.empty()) return UsageError(OPTIMISE_COMMAND, "no output file: give it with -o");
  const std::string mismatch = OutputNameMismatch(output, WrittenKind::STREAM);
  if (!mismatch.empty()) return UsageError(OPTIMISE_COMMAND, mismatch);
  // The --over files are inputs as well, so OUT may not be one of them either. "-" is passed over
  // because it is no path to compare; StreamOfFile records the identity of what stands behind it.
  for (const std::vector<std::string>* files : {&args.operands, &overFiles})
    for (const std::string& path : *files)
      if (path != "-" && SamePath(path, output))
        return UsageError(OPTIMISE_COMMAND, "the output file " + output + " is also an input");

  std::string input;
  std::string error;
  // Written whole or not at all, never over a file read; a device as it is.
  ReplaceOptions replace = DevicesInPlace();
  // options.over is set only when --over was given, so an --over file that holds no bytes still
  // differs from no --over at all. The files go through StreamOfFile, so a page file can serve as
  // the screen underneath, and their identities join replace.inputs.
  if (!overFiles.empty()) {
    std::string& over = options.over.emplace();
    for (const std::string& path : overFiles)
      if (!StreamOfFile(path, over, error, replace.inputs)) {
        ReportError(error);
        return VDT_FAILED;
      }
  }
  OptimiseResult result;
  if (!OptimiseFiles(args.operands, options, input, result, replace.inputs, error)) {
    ReportError(error);
    return VDT_FAILED;
  }
  for (const std::string& warning : result.warnings)
    ReportWarning(warning);
  // Comes after all the reading, since replace.inputs must by now list each input identified,
  // chained files included.
  if (!WriteWholeFile(output, result.stream, error, replace)) {
    ReportError(error);
    return VDT_FAILED;
  }
  // OUT is already in place here, so a failure to print changes the exit status but not the file.
  if (args.Has("report") && !WriteStandardOutput(ReportText(input, result))) return VDT_FAILED;
  // On a terminal, what was won; a script that reads the output gets nothing.
  if (StandardOutputIsTerminal() &&
      !WriteStandardOutput(output + ": " + SizeChangeLine(input.size(), result.stream.size()) +
                           "\n"))
    return VDT_FAILED;
  return VDT_OK;
}

}  // namespace zepc
