/*
 * Counts through the bit masks below BIT_END and turns each one kept into a copy of base with the
 * matching options switched on and a name listing them. Mask 0 comes first and gives the plain
 * base under the name "default".
 */
#include "optimise/option_sets.h"

#include <cstdint>

namespace zepc {
namespace {

enum OptionBit : unsigned {
  BIT_CSI = 1,
  BIT_OSG = 2,
  BIT_OST = 4,
  BIT_OST2 = 8,
  BIT_ORX = 16,
  BIT_CE = 32,
  BIT_MBH = 64,
  BIT_OIG = 128,
  BIT_OIT = 256,
  BIT_END = 512,
};

}  // namespace

std::vector<OptionSet> EncoderOptionSets(const ProgramOptions& base, bool withCsi) {
  std::vector<OptionSet> sets;
  for (unsigned bits = 0; bits < BIT_END; ++bits) {
    if ((bits & BIT_CSI) && !withCsi) continue;
    // OST2 is tried only together with OST, which drops a quarter of the 512 masks: 384 sets
    // remain with CSI, 192 without.
    if ((bits & BIT_OST2) && !(bits & BIT_OST)) continue;
    OptionSet set{"", base};
    EncoderOptions& en = set.options.encoder;
    const auto flag = [&](unsigned bit, std::uint8_t& option, const char* name) {
      // A clear bit leaves the value from base as it is.
      if (!(bits & bit)) return;
      option = 1;
      set.name += set.name.empty() ? "" : " ";
      set.name += name;
    };
    flag(BIT_CSI, en.CSI, "CSI");
    flag(BIT_OSG, en.OSG, "OSG");
    flag(BIT_OST, en.OST, "OST");
    flag(BIT_OST2, en.OST2, "OST2");
    flag(BIT_ORX, en.ORX, "ORX");
    flag(BIT_CE, en.CE, "CE");
    flag(BIT_OIG, en.OIG, "OIG");
    flag(BIT_OIT, en.OIT, "OIT");
    // The order is no on/off byte of the encoder options, so a local byte takes the flag and is
    // then translated.
    std::uint8_t bottomUp = 0;
    flag(BIT_MBH, bottomUp, "MBH");
    if (bottomUp) set.options.displayOrder = ORDER_BOTTOM_UP;
    if (set.name.empty()) set.name = "default";
    sets.push_back(set);
  }
  return sets;
}

}  // namespace zepc
