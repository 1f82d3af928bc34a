/*
 * Picks the PNG or JPEG decoder by the data's leading bytes alone, and returns that decoder's
 * result as final.
 */
#include "image/picture_decode.h"

namespace zepc {
namespace {

constexpr std::string_view PNG_SIGNATURE = "\x89PNG\r\n\x1a\n";
constexpr std::string_view JPEG_SIGNATURE = "\xFF\xD8\xFF";

}  // namespace

bool DecodePicture(std::string_view bytes, RgbImage& picture, std::string& error,
                   const DecodeLimits& limits) {
  if (bytes.starts_with(PNG_SIGNATURE)) return DecodePng(bytes, picture, error, limits);
  if (bytes.starts_with(JPEG_SIGNATURE)) return DecodeJpeg(bytes, picture, error, limits);
  // Data shorter than a signature also ends here, since starts_with is then false; picture stays
  // untouched.
  error = bytes.empty() ? "empty file, not a picture" : "not a PNG or JPEG picture";
  return false;
}

}  // namespace zepc
