#include "vdt/size_line.h"

namespace zepc {
namespace {

constexpr std::uint64_t BYTES_A_SECOND = 120;  // 1200 baud, 10 bits a byte

// "3.82": the seconds the bytes take, to the hundredth, halves rounded up.
std::string Seconds(std::uint64_t bytes) {
  const std::uint64_t hundredths = (100 * bytes + BYTES_A_SECOND / 2) / BYTES_A_SECOND;
  const std::uint64_t cents = hundredths % 100;
  return std::to_string(hundredths / 100) + (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

}  // namespace

std::string SizeLine(std::uint64_t bytes) {
  return std::to_string(bytes) + " bytes, " + Seconds(bytes) + " s at 1200 baud";
}

std::string SizeChangeLine(std::uint64_t before, std::uint64_t after) {
  return std::to_string(before) + " -> " + std::to_string(after) + " bytes, " + Seconds(before) +
         " -> " + Seconds(after) + " s at 1200 baud";
}

}  // namespace zepc
