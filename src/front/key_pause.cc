#include "front/key_pause.h"

#include <string>

#include "platform/console.h"

namespace zepc {
namespace {

constexpr std::string_view MSG_PRESS_A_KEY = "Appuyez une touche pour continuer ... ";
constexpr int CONSOLE_CLEAR_WIDTH = 79;

}  // namespace

void WaitForKey() {
  ConsoleWrite(MSG_PRESS_A_KEY);
  ConsoleFlush();
  ConsoleReadKey();
  ClearConsoleLine();
}

// Each piece is flushed on its own so that a terminal shows the erasing as it
// happens, before anything else is written.
void ClearConsoleLine() {
  ConsoleWrite("\r");
  ConsoleFlush();
  ConsoleWrite(std::string(CONSOLE_CLEAR_WIDTH, ' '));
  ConsoleFlush();
  ConsoleWrite("\r");
  ConsoleFlush();
}

}  // namespace zepc
