/*
 * Runs the viewer and turns any escaping exception into the exit status.
 */
#include "render/viewer.h"

int main(int argc, char** argv) {
  try {
    return zepc::RunViewer(argc, argv);
  } catch (...) {
    return zepc::ReportViewerException();
  }
}
