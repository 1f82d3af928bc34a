/*
 * Saves an error's text, cut to 255 characters, then abandons the libpng call with a long jump.
 */
#include "render/png_failure.h"

#include <csetjmp>
#include <cstdio>

namespace zepc {

void OnPngError(png_structp png, png_const_charp text) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", text);
  png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

}  // namespace zepc
