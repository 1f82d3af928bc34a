/*
 * Turns the five page bytes of an option record into one line of text to compare, and builds a
 * header from the same five, in the same order.
 */
#include "support/page_options.h"

#include <cstdint>

#include "support/page_builder.h"

namespace zepc::testing {

std::string Settled(const ProgramOptions& o) {
  const EncoderOptions& en = o.encoder;
  return std::to_string(static_cast<int>(o.displayOrder)) + " " + std::to_string(en.CSI) + " " +
         std::to_string(en.VE) + " " + std::to_string(en.CE) + " " + std::to_string(en.OR);
}

PageHeader HeaderWith(int order, int csi, int emptyIsNotSpace, int ce, int orByte) {
  // The other fields keep the default page's values. Each int is cut to its low eight bits below,
  // so 256 would be stored as 0.
  PageHeader header = DefaultPage().header;
  header.pageDisplayOrder = static_cast<std::uint8_t>(order);
  header.pageCSI = static_cast<std::uint8_t>(csi);
  header.emptyIsNotSpace = static_cast<std::uint8_t>(emptyIsNotSpace);
  header.pageCE = static_cast<std::uint8_t>(ce);
  header.pageOR = static_cast<std::uint8_t>(orByte);
  return header;
}

}  // namespace zepc::testing
