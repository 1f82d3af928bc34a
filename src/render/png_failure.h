// The error callbacks handed to libpng, for its readers and writers alike.
#pragma once

#include <png.h>

namespace zepc {

// libpng reports its errors through a callback that must not return: it
// leaves the message here and jumps back to the setjmp of the caller. The
// code between setjmp and the jump must hold no object with a destructor.
struct PngFailure {
  char message[256];
};

// Pass a PngFailure as the error pointer of png_create_read_struct or
// png_create_write_struct, with these two as its callbacks.
[[noreturn]] void OnPngError(png_structp png, png_const_charp text);
// Warnings are dropped: a picture that libpng can read is taken as it is.
void OnPngWarning(png_structp png, png_const_charp text);

}  // namespace zepc
