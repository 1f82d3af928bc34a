#include "platform/temporary_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace zepc {
namespace {

// Read by the signal handler: a slot is filled before it is marked in use,
// and changed only while the three signals are blocked.
struct Slot {
  volatile sig_atomic_t inUse;
  int dirFd;
  char name[NAME_MAX + 1];
};

Slot slots[TEMPORARY_SLOTS];
bool handlersInstalled = false;

constexpr int CLEANUP_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP};
// The handlers in place before ours, by the signal's index above.
struct sigaction previous[3];

int IndexOf(int sig) {
  for (int i = 0; i < 3; ++i)
    if (CLEANUP_SIGNALS[i] == sig) return i;
  return 0;
}

// Only async-signal-safe calls: unlinkat, sigaction, raise. A handler the
// program had installed itself is called after the cleanup; otherwise the
// process ends by the signal it was sent.
void RemoveTemporariesAndEnd(int sig, siginfo_t* info, void* context) {
  for (Slot& slot : slots)
    if (slot.inUse) unlinkat(slot.dirFd, slot.name, 0);
  const struct sigaction& old = previous[IndexOf(sig)];
  if (old.sa_flags & SA_SIGINFO) {
    old.sa_sigaction(sig, info, context);
    return;
  }
  if (old.sa_handler != SIG_DFL && old.sa_handler != SIG_IGN) {
    old.sa_handler(sig);
    return;
  }
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(sig, &action, nullptr);
  // Blocked until the handler returns, then delivered with the default
  // action.
  raise(sig);
}

void InstallHandlers() {
  for (const int sig : CLEANUP_SIGNALS) {
    struct sigaction& old = previous[IndexOf(sig)];
    sigaction(sig, nullptr, &old);
    if (!(old.sa_flags & SA_SIGINFO) && old.sa_handler == SIG_IGN) continue;  // as under nohup
    struct sigaction action {};
    action.sa_sigaction = RemoveTemporariesAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int other : CLEANUP_SIGNALS)
      sigaddset(&action.sa_mask, other);
    action.sa_flags = SA_RESTART | SA_SIGINFO;
    sigaction(sig, &action, nullptr);
  }
  handlersInstalled = true;
}

}  // namespace

CleanupSignalsBlocked::CleanupSignalsBlocked() {
  sigset_t set;
  sigemptyset(&set);
  for (const int sig : CLEANUP_SIGNALS)
    sigaddset(&set, sig);
  pthread_sigmask(SIG_BLOCK, &set, &old_);
}

CleanupSignalsBlocked::~CleanupSignalsBlocked() {
  pthread_sigmask(SIG_SETMASK, &old_, nullptr);
}

int NoteTemporaryFile(int dirFd, const char* name) {
  if (std::strlen(name) > NAME_MAX) return -1;
  CleanupSignalsBlocked blocked;
  if (!handlersInstalled) InstallHandlers();
  for (int i = 0; i < TEMPORARY_SLOTS; ++i) {
    if (slots[i].inUse) continue;
    slots[i].dirFd = dirFd;
    std::strcpy(slots[i].name, name);
    slots[i].inUse = 1;
    return i;
  }
  return -1;
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0 || slot >= TEMPORARY_SLOTS) return;
  CleanupSignalsBlocked blocked;
  slots[slot].inUse = 0;
}

}  // namespace zepc
