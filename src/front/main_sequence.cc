#include "front/main_sequence.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#include "codebuf/code_buffer.h"
#include "front/compile_and_write.h"
#include "front/option_reader.h"
#include "front/prepare_page.h"
#include "front/usage_screen.h"
#include "options/options.h"
#include "options/page_file_name.h"
#include "pagefile/page_image.h"
#include "platform/console.h"

namespace zepc {
namespace {

// Options, page, codes; every failure has printed its own line. The exit
// status of the run.
int CompileOnePage(int argc, char** argv) {
  ProgramOptions options;
  MarkUndecidedOptions(options);
  PageFileName pageFile;
  if (!ReadOptions(options, pageFile, argc, argv)) return STATUS_BAD_OPTIONS;
  std::unique_ptr<PageImage> page;
  if (!PreparePage(options, pageFile, page)) return STATUS_FAILED;
  CodeBuffer codes;
  if (!CompileAndWrite(options, pageFile, *page, codes)) return STATUS_FAILED;
  ConsoleWriteLine("Ok.");
  return STATUS_OK;
}

}  // namespace

int ReportUncaughtException() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    ConsoleWriteLine(MSG_OUT_OF_MEMORY);
  } catch (const std::exception& e) {
    ConsoleWriteLine(std::string("Erreur interne : ") + e.what());
  } catch (...) {
    ConsoleWriteLine("Erreur interne");
  }
  ConsoleFlush();
  return 1;
}

int RunProgram(int argc, char** argv) {
  ConsoleWriteLine(MSG_BANNER);
  // Only the command line decides: a configuration file alone does not
  // count as a parameter.
  int status = STATUS_OK;
  if (argc <= 1) {
    PrintUsageScreen();
  } else {
    status = CompileOnePage(argc, argv);
  }
  // The status tells whether the videotex file was written; console text
  // that a closed pipe or a full disk did not take does not change it.
  ConsoleFlush();
  return status;
}

}  // namespace zepc
