// Temporary files that a run removes when it is ended by SIGINT, SIGTERM or
// SIGHUP, so that an interrupted write leaves nothing behind.
#pragma once

#include <signal.h>

namespace zepc {

// Notes the file name (no directory part) in the directory open as dirFd;
// any number of files may be noted at once. The first call installs the
// handlers of the three signals, leaving a signal that the process ignores
// ignored. The handler removes every noted file, then calls the handler the
// process had installed before, if any, or else ends the process by the
// same signal. Returns the slot, or -1 when the name is too long or no
// memory is left for a new slot.
int NoteTemporaryFile(int dirFd, const char* name);

// Blocks the three signals for the life of the object: a file created and
// noted under it is never left behind by a signal between the two steps.
class CleanupSignalsBlocked {
 public:
  CleanupSignalsBlocked();
  ~CleanupSignalsBlocked();
  CleanupSignalsBlocked(const CleanupSignalsBlocked&) = delete;
  CleanupSignalsBlocked& operator=(const CleanupSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Forgets the slot (the file has been renamed or removed); -1 is ignored.
void ForgetTemporaryFile(int slot);

}  // namespace zepc
