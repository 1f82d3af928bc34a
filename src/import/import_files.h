// The import of videotex files into a page file, as the import command runs
// it: the files read chunk by chunk (any length takes the same memory), and a
// page file written only where it destroys nothing.
#pragma once

#include <string>
#include <vector>

#include "import/import_settings.h"

namespace zepc {

struct ImportRequest {
  std::vector<std::string> files;  // decoded in order; "-" is standard input
  std::string output;              // the page file to write
  bool force = false;              // replace an existing output file
  // How the screen the page draws is compared with the imported one, to
  // choose the page's settings (ChooseImportSettings); cell by cell when
  // none is given.
  ScreenComparison compare;
};

// Decodes the files and writes the page. Refused, with nothing written:
// an output that is one of the files (the file itself, however named); an
// existing output, found by its name in any case as zepc finds a page,
// unless force is set (a device or pipe is written as it is); a page file
// among the files (told by its signature). The page is stored with the
// settings ChooseImportSettings picks. False with one line in error;
// warnings tell what the page cannot hold and where it draws the screen
// otherwise. writtenPath receives the file
// written (the existing one when it was found in another case).
bool ImportFiles(const ImportRequest& request, std::vector<std::string>& warnings,
                 std::string& error, std::string* writtenPath = nullptr);

}  // namespace zepc
