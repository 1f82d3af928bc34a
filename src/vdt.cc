/*
 * Runs the program and turns an escaping exception into an exit status.
 */
#include "vdt/vdt.h"

int main(int argc, char** argv) {
  try {
    return zepc::RunVdt(argc, argv);
  } catch (...) {
    return zepc::ReportUncaughtVdtException();
  }
}
