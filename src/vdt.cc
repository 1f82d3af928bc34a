#include "vdt/vdt.h"

int main(int argc, char** argv) {
  return zepc::RunVdt(argc, argv);
}
