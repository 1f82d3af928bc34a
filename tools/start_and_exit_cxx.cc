// A program that only starts and exits, linked to the C++ runtime as zepc is:
// the floor for the CPU time of a run of zepc (see the README's speed section).
#include <string>

int main(int argc, char** argv) {
  // One use of the C++ library, so that the linker keeps it whatever its
  // as-needed setting.
  const std::string name(argc > 0 ? argv[0] : "");
  return name.size() > 100000 ? 1 : 0;
}
