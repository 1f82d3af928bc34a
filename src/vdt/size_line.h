// What a videotex stream costs on the line, as vdt image and vdt optimise
// tell it: its bytes and the seconds it takes at 1200 baud (120 bytes a
// second, zepc's own estimate), rounded half up to hundredths as zepc rounds
// them.
#pragma once

#include <cstdint>
#include <string>

namespace zepc {

// "458 bytes, 3.82 s at 1200 baud".
std::string SizeLine(std::uint64_t bytes);

// "1234 -> 907 bytes, 10.28 -> 7.56 s at 1200 baud".
std::string SizeChangeLine(std::uint64_t before, std::uint64_t after);

}  // namespace zepc
