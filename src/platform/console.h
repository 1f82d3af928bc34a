// The console: text in code page 437 with CR LF line ends, transcoded to
// UTF-8 only when standard output is a terminal with a UTF-8 locale; and the
// pause for one key.
#pragma once

#include <string>
#include <string_view>

namespace zepc {

// Writes code page 437 text to standard output, buffered until ConsoleFlush
// (or the end of the program).
void ConsoleWrite(std::string_view cp437);
// The text followed by CR LF.
void ConsoleWriteLine(std::string_view cp437);
void ConsoleFlush();
// Writes UTF-8 text, such as a file name as the user typed it: unchanged when
// console text is transcoded to UTF-8, else in code page 437 (Utf8ToCp437).
// A capture collects the code page 437 form.
void ConsoleWriteUtf8(std::string_view utf8);

// True when the locale (LC_ALL, then LC_CTYPE, then LANG: the first one set)
// names UTF-8; console text to a terminal is then transcoded.
bool LocaleIsUtf8();

// Waits for one key press. On a terminal: raw mode without echo, and a
// function or arrow key's whole escape sequence is consumed, and the terminal's
// settings are put back (also when a signal ends the program). Otherwise one
// byte of standard input ends it, and the end of input ends it at once.
void ConsoleReadKey();

// Test seam: while one exists, console text is collected here instead of being
// written, and keys are read from `keys` (none left counts as end of input).
class ConsoleCapture {
 public:
  explicit ConsoleCapture(std::string keys = {});
  ~ConsoleCapture();
  ConsoleCapture(const ConsoleCapture&) = delete;
  ConsoleCapture& operator=(const ConsoleCapture&) = delete;

  const std::string& Text() const { return text_; }

 private:
  friend void ConsoleWrite(std::string_view);
  friend void ConsoleReadKey();
  std::string text_;
  std::string keys_;
  ConsoleCapture* previous_;
};

}  // namespace zepc
