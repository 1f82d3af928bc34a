#include "options/page_settings.h"

namespace zepc {
namespace {

// The page can only choose among the four row orders; the column orders come
// from the options alone.
constexpr std::uint8_t PAGE_DISPLAY_ORDER_MAX = static_cast<std::uint8_t>(ORDER_ROLL_DOWN);

void SettleByte(std::uint8_t& option, std::uint8_t pageValue) {
  if (option == OPTION_UNDECIDED) option = pageValue;
}

}  // namespace

bool SettleOptionsFromPage(ProgramOptions& options, const PageHeader& header) {
  if (options.displayOrder == ORDER_UNDECIDED) {
    if (header.pageDisplayOrder > PAGE_DISPLAY_ORDER_MAX) return false;
    options.displayOrder = static_cast<DisplayOrder>(header.pageDisplayOrder);
  }
  EncoderOptions& en = options.encoder;
  SettleByte(en.CSI, header.pageCSI);
  // The page stores the opposite sense of VE.
  SettleByte(en.VE, header.emptyIsNotSpace == 0 ? 1 : 0);
  SettleByte(en.CE, header.pageCE);
  SettleByte(en.OR, header.pageOR);
  return true;
}

bool DefaultOptionsForPage(const PageHeader& header, ProgramOptions& options) {
  options = ProgramOptions{};
  MarkUndecidedOptions(options);
  const bool known = SettleOptionsFromPage(options, header);
  if (!known) {
    options.displayOrder = ORDER_TOP_DOWN;
    SettleOptionsFromPage(options, header);
  }
  return known;
}

}  // namespace zepc
