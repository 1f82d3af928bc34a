// The viewer program: decodes videotex and page files onto one screen and
// shows it as a PNG picture or as terminal text; its import command makes
// that screen a page file.
#pragma once

namespace zepc {

// The whole run: messages on standard error, prefixed "vdtview: ". Returns
// the exit status: VIEWER_OK, VIEWER_FAILED (a file could not be read,
// compiled or written) or VIEWER_USAGE (a wrong command line).
int RunViewer(int argc, char** argv);

// The last handler, called from a catch (...) in main: "vdtview: out of
// memory" or "vdtview: internal error: " and the reason on standard error;
// returns VIEWER_FAILED.
int ReportViewerException();

constexpr int VIEWER_OK = 0;
constexpr int VIEWER_FAILED = 1;
constexpr int VIEWER_USAGE = 2;

}  // namespace zepc
