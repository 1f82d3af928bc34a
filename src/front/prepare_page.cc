#include "front/prepare_page.h"

#include <new>
#include <string>

#include "pagefile/page_reader.h"
#include "platform/console.h"

namespace zepc {
namespace {

constexpr std::string_view MSG_NO_PAGE_NAME = "Nom du fichier ZEP manquant";
constexpr std::string_view MSG_LOAD_FAILED = "Impossible de charger le fichier ZEP";
constexpr std::string_view MSG_UNKNOWN_DISPLAY = "Mode d'affichage inconnu !";

// The page can only choose among the four row orders; the column orders come
// from the options alone.
constexpr std::uint8_t PAGE_DISPLAY_ORDER_MAX = ORDER_ROLL_DOWN;

void SettleByte(std::uint8_t& option, std::uint8_t pageValue) {
  if (option == OPTION_UNDECIDED) option = pageValue;
}

}  // namespace

bool SettleOptionsFromPage(ProgramOptions& options, const PageHeader& header) {
  if (options.DisplayOrder == OPTION_UNDECIDED) {
    if (header.pageDisplayOrder > PAGE_DISPLAY_ORDER_MAX) {
      ConsoleWriteLine(MSG_UNKNOWN_DISPLAY);
      return false;
    }
    options.DisplayOrder = header.pageDisplayOrder;
  }
  EncoderOptions& en = options.encoder;
  SettleByte(en.CSI, header.pageCSI);
  // The page stores the opposite sense of VE.
  SettleByte(en.VE, header.emptyIsNotSpace == 0 ? 1 : 0);
  SettleByte(en.CE, header.pageCE);
  SettleByte(en.OR, header.pageOR);
  return true;
}

std::string PageFilePath(const PageFileName& pageFile) {
  return pageFile.pageDir + pageFile.pageName + ".ZEP";
}

bool PreparePage(ProgramOptions& options, const PageFileName& pageFile,
                 std::unique_ptr<PageImage>& page) {
  if (pageFile.pageName.empty()) {
    ConsoleWriteLine(MSG_NO_PAGE_NAME);
    return false;
  }
  page.reset(new (std::nothrow) PageImage);
  if (!page) {
    ConsoleWriteLine(MSG_OUT_OF_MEMORY);
    return false;
  }
  ClearPageImage(*page);
  if (!LoadPage(PageFilePath(pageFile), *page)) {
    ConsoleWriteLine(MSG_LOAD_FAILED);
    return false;
  }
  return SettleOptionsFromPage(options, page->header);
}

}  // namespace zepc
