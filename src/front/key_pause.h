// The console's pause for one key, and the erasing of the prompt it leaves.
#pragma once

namespace zepc {

// Prints the prompt, waits for one key (the end of input ends the wait) and
// erases the prompt line so that the next line overwrites it.
void WaitForKey();

// Erases the current console line: CR, 79 spaces, CR, flushing after each.
void ClearConsoleLine();

}  // namespace zepc
