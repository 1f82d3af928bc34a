#include "render/viewer.h"

int main(int argc, char** argv) {
  return zepc::RunViewer(argc, argv);
}
