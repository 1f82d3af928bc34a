#include "front/main_sequence.h"

int main(int argc, char** argv) {
  return zepc::RunProgram(argc, argv);
}
