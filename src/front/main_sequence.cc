#include "front/main_sequence.h"

#include <exception>
#include <memory>
#include <new>
#include <string>

#include "codebuf/code_buffer.h"
#include "front/compile_and_write.h"
#include "front/option_reader.h"
#include "front/options.h"
#include "front/page_file_name.h"
#include "front/prepare_page.h"
#include "front/usage_screen.h"
#include "pagefile/page_image.h"
#include "platform/console.h"

namespace zepc {
namespace {

// Options, page, codes; every failure has printed its own line.
void CompileOnePage(int argc, char** argv) {
  ProgramOptions options;
  MarkUndecidedOptions(options);
  PageFileName pageFile;
  if (!ReadOptions(options, pageFile, argc, argv)) return;
  std::unique_ptr<PageImage> page;
  if (!PreparePage(options, pageFile, page)) return;
  CodeBuffer codes;
  if (CompileAndWrite(options, pageFile, *page, codes)) ConsoleWriteLine("Ok.");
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
  if (argc <= 1) {
    PrintUsageScreen();
  } else {
    CompileOnePage(argc, argv);
  }
  ConsoleFlush();
  return 0;
}

}  // namespace zepc
