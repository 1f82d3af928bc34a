// The terminal of vdt edit: raw mode, the alternate screen and mouse
// reporting on the way in, all of it put back on the way out, whatever the
// way out is (a quit, a signal, a lost terminal, a crash). The signals that
// stop the editor are noted for the main loop; a crash restores the terminal
// and keeps the unsaved work from inside the signal handler, with only the
// calls that are safe there.
#pragma once

#include <string>

namespace zepc {

// Puts the terminal on standard input and output into the editor's modes.
// False with a message in error when standard input is not a terminal.
bool EnterEditorTerminal(std::string& error);

// Puts back the modes found by EnterEditorTerminal; does nothing when they
// were never changed or were put back already. Safe in a signal handler.
void LeaveEditorTerminal();

// SIGTERM, SIGHUP and SIGINT stop the editor (StopSignal tells which),
// SIGWINCH asks for a redraw, SIGPIPE is ignored, and a crash (SIGSEGV,
// SIGBUS, SIGFPE, SIGILL, SIGABRT) leaves the terminal and the unsaved work
// as LeaveEditorTerminal and KeepForCrash say, then ends as the signal would.
void InstallEditorSignals();

// The signal that asked the editor to stop, or 0.
int StopSignal();

// Readable after each signal the editor catches, to wait on beside the
// keys (-1 when there is none); DrainWakeFd empties it.
int WakeFd();
void DrainWakeFd();

// True once after each change of the terminal's size.
bool TakeResize();

// The terminal's size; false when it cannot be known.
bool TerminalSize(int& cols, int& rows);

// The size of the terminal's window in pixels; false when it does not say.
bool TerminalPixels(int& width, int& height);

// Mouse reports in pixels (SGR-Pixels, mode 1016) where the terminal has
// them: EnterEditorTerminal asks whether it took the mode, and the answer
// comes as a MODE_REPORT key for MOUSE_PIXEL_MODE.
constexpr int MOUSE_PIXEL_MODE = 1016;
// Back to reports in cells, when the terminal cannot tell its pixel size.
void ReportMouseInCells();

// What a crash writes, and where: the bytes of the page when it has unsaved
// changes, nothing (empty bytes) otherwise. Bytes beyond the handler's
// buffer are not kept.
void KeepForCrash(const std::string& path, const std::string& bytes);

// Writes all of text to standard output; false when the terminal is gone.
bool WriteToTerminal(const std::string& text);

}  // namespace zepc
