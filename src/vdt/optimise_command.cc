// vdt optimise: the shortest stream found that leaves the same picture (and
// the same terminal state) as the videotex and page files played in order.
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "codebuf/code_buffer.h"
#include "optimise/optimise_stream.h"
#include "platform/file_replacement.h"
#include "vdt/commands.h"
#include "vdt/file_bytes.h"
#include "vdt/page_codes.h"

namespace zepc {
namespace {

constexpr int THREADS_MAX = 64;
constexpr std::string_view THREADS_NEED = "a whole number from 1 to 64";

const OptionDef OPTIMISE_OPTIONS[] = {
    {'o', "output", "OUT", "a file name", "the videotex file to write (required)"},
    {0, "picture-only", "", "",
     "only the picture counts: the cursor, attributes and\n"
     "modes may end otherwise than the FILEs leave them"},
    {0, "csi", "", "", "candidates may use CSI sequences (not every Minitel\nhas them)"},
    {0, "report", "", "", "print the bytes each technique reached and saved"},
    {'j', "jobs", "N", THREADS_NEED, "judge candidates on N threads, 1 to 64 (default 1)"},
    {0, "over", "FILE", "a file name",
     "the stream is drawn over the screen FILE leaves\n"
     "(played from a cleared screen; give it again for\n"
     "more files, played in order): the output need draw\n"
     "the same picture over that screen only"},
};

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
  std::string bytes;
  if (!ReadWholeFile(path, bytes, error)) return false;
  if (FileId id; path == "-" ? IdentifyDescriptor(STDIN_FILENO, id) : IdentifyPath(path, id))
    read.push_back(id);
  if (!IsPageFile(path, bytes)) {
    stream += bytes;
    return true;
  }
  CodeBuffer codes;
  if (!CompilePageBytes(path, bytes, codes, error, &read)) return false;
  stream += CodeBytes(codes);
  return true;
}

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
    text.append(line, std::min(static_cast<std::size_t>(std::max(n, 0)), sizeof line - 1));
  };
  const double size = input.empty() ? 1.0 : static_cast<double>(input.size());
  add(std::snprintf(line, sizeof line, "%-34s %8s %7s %7s\n", "technique", "bytes", "ratio",
                    "saved"));
  std::uint64_t best = input.size();
  for (const TechniqueBytes& t : result.techniques) {
    if (t.bytes == 0) {
      add(std::snprintf(line, sizeof line, "%-34s %8s %7s %7s  (%d tried)\n", t.name.c_str(), "-",
                        "-", "-", t.candidates));
      continue;
    }
    const std::uint64_t saved = t.bytes < best ? best - t.bytes : 0;
    best = std::min(best, t.bytes);
    add(std::snprintf(line, sizeof line, "%-34s %8llu %7.3f %7llu  (%d tried)\n", t.name.c_str(),
                      static_cast<unsigned long long>(t.bytes), static_cast<double>(t.bytes) / size,
                      static_cast<unsigned long long>(saved), t.candidates));
  }
  add(std::snprintf(line, sizeof line, "%-34s %8zu %7.3f %7s  by %s\n", "written",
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
        "cursor, attributes, modes and cursor visibility as the FILEs leave them.\n"
        "Every candidate is replayed and judged before it may win, and the winner is\n"
        "certified again by a reference judge (the viewer's whole-screen pictures and\n"
        "every field of the terminal's state) before it is written; at worst OUT is\n"
        "the FILEs' own bytes. A stream that does not clear the whole screen is drawn\n"
        "over whatever the screen shows: OUT draws the same picture over any screen\n"
        "(judged over the cleared screen and over busy screens of every kind of zone),\n"
        "or over the one --over names. A stream that downloads characters is written\n"
        "unchanged.\n"
        "A FILE of \"-\" is standard input.\n",
    .options = OPTIMISE_OPTIONS,
    .exitStatus =
        "Exit status: 0 on success (also with warnings), 1 when a file cannot be read,\n"
        "compiled or written, 2 for a wrong command line.\n",
};

int RunOptimiseCommand(std::span<const std::string_view> params) {
  ScannedArgs args;
  int status = VDT_OK;
  if (!ReadCommandLine(OPTIMISE_COMMAND, params, args, status)) return status;
  OptimiseOptions options;
  options.pictureOnly = args.Has("picture-only");
  options.csi = args.Has("csi");
  if (args.Has("jobs") && !ParseThreads(args.Value("jobs"), options.threads))
    return UsageError(OPTIMISE_COMMAND, "option '--jobs' needs " + std::string(THREADS_NEED));
  if (args.operands.empty()) return UsageError(OPTIMISE_COMMAND, "no file to optimise");
  const std::string output = args.Value("output");
  if (output.empty()) return UsageError(OPTIMISE_COMMAND, "no output file: give it with -o");
  std::vector<std::string> overFiles;
  for (const ScannedOption& o : args.options)
    if (o.def->longName == "over") overFiles.push_back(o.value);
  for (const std::vector<std::string>* files : {&args.operands, &overFiles})
    for (const std::string& path : *files)
      if (path != "-" && SamePath(path, output))
        return UsageError(OPTIMISE_COMMAND, "the output file " + output + " is also an input");

  std::string input;
  std::string error;
  // Written whole or not at all, never over a file read; a device as it is.
  ReplaceOptions replace = DevicesInPlace();
  for (const std::string& path : args.operands)
    if (!StreamOfFile(path, input, error, replace.inputs)) {
      ReportError(error);
      return VDT_FAILED;
    }
  if (!overFiles.empty()) {
    options.over.emplace();
    for (const std::string& path : overFiles)
      if (!StreamOfFile(path, *options.over, error, replace.inputs)) {
        ReportError(error);
        return VDT_FAILED;
      }
  }
  OptimiseResult result;
  OptimiseStream(input, options, result);
  for (const std::string& warning : result.warnings)
    ReportWarning(warning);
  if (!WriteWholeFile(output, result.stream, error, replace)) {
    ReportError(error);
    return VDT_FAILED;
  }
  if (args.Has("report") && !WriteStandardOutput(ReportText(input, result))) return VDT_FAILED;
  return VDT_OK;
}

}  // namespace zepc
