/*
 * Runs the program; an exception that escapes still yields an exit status.
 */
#include "front/main_sequence.h"

int main(int argc, char** argv) {
  try {
    return zepc::RunProgram(argc, argv);
  } catch (...) {
    return zepc::ReportUncaughtException();
  }
}
