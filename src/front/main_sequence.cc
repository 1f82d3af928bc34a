#include "front/main_sequence.h"

namespace zepc {

int RunProgram(int, char**) { return 0; }

}  // namespace zepc
