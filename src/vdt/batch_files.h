// The files of a batch run of vdt optimise, and the output each one gets: the
// FILEs named, and with a walk the videotex and page files found below the
// directories named, each under its own name in the output directory.
#pragma once

#include <string>
#include <vector>

namespace zepc {

struct BatchFile {
  std::string input;    // the path as given or as reached by the walk
  std::string output;   // under the output directory
  std::string failure;  // why the file is not optimised; empty when it is
};

// In the order of the operands, a directory's files sorted by name. A FILE's
// output is its file name in outDir; a file found below a directory keeps its
// path relative to that directory. A name ending in ".zep" (any case) gets
// ".vdt" in its place (".VDT" for ".ZEP"). Without walk a directory is a
// failure; with it, its regular files named *.vdt or *.zep (any case) are
// taken, outDir and everything below it left out. A file whose output is an
// earlier file's output, or one of the inputs, is a failure too.
std::vector<BatchFile> ListBatchFiles(const std::vector<std::string>& operands, bool walk,
                                      const std::string& outDir);

// The output name of a file of that name: ".zep" made ".vdt".
std::string OutputName(const std::string& name);

}  // namespace zepc
