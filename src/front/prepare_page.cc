/*
 * Goes from a page name to a loaded page and settled options, stopping at the first step that
 * fails with a console line and false.
 */
#include "front/prepare_page.h"

#include <new>
#include <string>

#include "front/zepc_messages.h"
#include "options/page_settings.h"
#include "pagefile/page_reader.h"
#include "platform/console.h"

namespace zepc {
namespace {

constexpr std::string_view MSG_NO_PAGE_NAME = "Nom du fichier ZEP manquant";
constexpr std::string_view MSG_LOAD_FAILED = "Impossible de charger le fichier ZEP";
constexpr std::string_view MSG_UNKNOWN_DISPLAY = "Mode d'affichage inconnu !";

}  // namespace

bool PreparePage(ProgramOptions& options, const PageFileName& pageFile,
                 std::unique_ptr<PageImage>& page) {
  // Tested before page is touched, so a missing name leaves the caller's image as it was.
  if (pageFile.pageName.empty()) {
    ConsoleWriteLine(MSG_NO_PAGE_NAME);
    return false;
  }
  // With nothrow a failed allocation leaves page null and reaches the message below instead of
  // throwing.
  page.reset(new (std::nothrow) PageImage);
  if (!page) {
    ConsoleWriteLine(MSG_OUT_OF_MEMORY);
    return false;
  }
  ClearPageImage(*page);
  if (const PageLoadErrors errors = LoadPage(PageFilePath(pageFile), *page); !errors.Ok()) {
    ReportPageLoadErrors(errors);
    ConsoleWriteLine(MSG_LOAD_FAILED);
    return false;
  }
  // Needs the header, so it runs only after a load without errors.
  if (!SettleOptionsFromPage(options, page->header)) {
    ConsoleWriteLine(MSG_UNKNOWN_DISPLAY);
    return false;
  }
  return true;
}

}  // namespace zepc
