#include "platform/temporary_cleanup.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <cstring>
#include <mutex>
#include <new>

namespace zepc {
namespace {

// Slots come in blocks chained one after the other; a block is added when
// every slot is in use and never freed, so that the signal handler can walk
// the chain at any moment. A slot is filled before it is marked in use; the
// chain and the marks are changed under the mutex, with the three signals
// blocked, and read by the handler through lock-free atomics only.
constexpr int SLOTS_PER_BLOCK = 8;

struct Slot {
  std::atomic<bool> inUse{false};
  int dirFd = -1;
  char name[NAME_MAX + 1] = {};
};

struct SlotBlock {
  Slot slots[SLOTS_PER_BLOCK];
  std::atomic<SlotBlock*> next{nullptr};
};

static_assert(std::atomic<bool>::is_always_lock_free &&
                  std::atomic<SlotBlock*>::is_always_lock_free,
              "the signal handler reads the slots without a lock");

SlotBlock firstBlock;
std::mutex slotsMutex;
bool handlersInstalled = false;

// The slot of this number, adding blocks up to it when asked; null when
// there is none (or no memory for it).
Slot* SlotAt(int number, bool add) {
  SlotBlock* block = &firstBlock;
  for (int i = number / SLOTS_PER_BLOCK; i > 0; --i) {
    SlotBlock* next = block->next.load();
    if (next == nullptr && add) {
      next = new (std::nothrow) SlotBlock;
      if (next == nullptr) return nullptr;
      block->next.store(next);
    }
    if (next == nullptr) return nullptr;
    block = next;
  }
  return &block->slots[number % SLOTS_PER_BLOCK];
}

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
  for (SlotBlock* block = &firstBlock; block != nullptr; block = block->next.load())
    for (Slot& slot : block->slots)
      if (slot.inUse.load()) unlinkat(slot.dirFd, slot.name, 0);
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
  std::lock_guard<std::mutex> lock(slotsMutex);
  if (!handlersInstalled) InstallHandlers();
  for (int number = 0;; ++number) {
    Slot* slot = SlotAt(number, true);
    if (slot == nullptr) return -1;
    if (slot->inUse.load()) continue;
    slot->dirFd = dirFd;
    std::strcpy(slot->name, name);
    slot->inUse.store(true);
    return number;
  }
}

void ForgetTemporaryFile(int slot) {
  if (slot < 0) return;
  CleanupSignalsBlocked blocked;
  std::lock_guard<std::mutex> lock(slotsMutex);
  if (Slot* s = SlotAt(slot, false)) s->inUse.store(false);
}

}  // namespace zepc
