// The usage screen shown when the program is started without any parameter.
#pragma once

namespace zepc {

// Prints the usage lines with a pause for one key in the middle.
void PrintUsageScreen();

}  // namespace zepc
