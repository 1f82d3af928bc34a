// JPEG pictures through libjpeg-turbo, read from memory.
#include <cstddef>
#include <cstdio>
// jpeglib.h needs FILE and size_t declared before it.
#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "image/picture_decode.h"

namespace zepc {
namespace {

// libjpeg reports errors through a callback that must not return: it jumps
// back to the setjmp in DecodeScanlines, the message left in the library's
// own buffer. A file that ends early is only a warning to libjpeg (it fills
// the rest with grey); here it is an error too.
struct JpegFailure {
  jpeg_error_mgr manager;
  std::jmp_buf jump;
  bool cutShort;
  bool tooLarge;
};

[[noreturn]] void OnError(j_common_ptr cinfo) {
  std::longjmp(reinterpret_cast<JpegFailure*>(cinfo->err)->jump, 1);
}

void OnMessage(j_common_ptr cinfo, int level) {
  auto* failure = reinterpret_cast<JpegFailure*>(cinfo->err);
  if (level < 0 && failure->manager.msg_code == JWRN_JPEG_EOF) {
    failure->cutShort = true;
    std::longjmp(failure->jump, 1);
  }
}

// 8-bit RGB, or CMYK that the caller converts. The vector is the caller's,
// so that a jump out of libjpeg leaves nothing behind.
bool DecodeScanlines(jpeg_decompress_struct& cinfo, JpegFailure& failure, std::string_view bytes,
                     std::uint64_t maxPixels, std::vector<JSAMPLE>& pixels) {
  if (setjmp(failure.jump)) {
    jpeg_destroy_decompress(&cinfo);
    return false;
  }
  jpeg_create_decompress(&cinfo);
  jpeg_mem_src(&cinfo, reinterpret_cast<const unsigned char*>(bytes.data()),
               static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&cinfo, TRUE);
  const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
  cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
  jpeg_start_decompress(&cinfo);
  const std::uint64_t count = static_cast<std::uint64_t>(cinfo.output_width) * cinfo.output_height;
  if (count > maxPixels) {
    failure.tooLarge = true;
    std::longjmp(failure.jump, 1);
  }
  const std::size_t stride = static_cast<std::size_t>(cinfo.output_width) * cinfo.output_components;
  pixels.resize(stride * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    JSAMPROW row = &pixels[stride * cinfo.output_scanline];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  return true;
}

}  // namespace

bool DecodeJpeg(std::string_view bytes, RgbImage& picture, std::string& error,
                const DecodeLimits& limits) {
  jpeg_decompress_struct cinfo{};
  JpegFailure failure{};
  cinfo.err = jpeg_std_error(&failure.manager);
  failure.manager.error_exit = OnError;
  failure.manager.emit_message = OnMessage;
  std::vector<JSAMPLE> pixels;
  if (!DecodeScanlines(cinfo, failure, bytes, limits.maxPixels, pixels)) {
    if (failure.cutShort) {
      error = "JPEG picture cut short";
    } else if (failure.tooLarge) {
      error = "JPEG picture too large: " + std::to_string(cinfo.output_width) + " x " +
              std::to_string(cinfo.output_height);
    } else {
      char message[JMSG_LENGTH_MAX];
      failure.manager.format_message(reinterpret_cast<j_common_ptr>(&cinfo), message);
      error = std::string("JPEG picture damaged: ") + message;
    }
    return false;
  }
  picture.width = static_cast<int>(cinfo.output_width);
  picture.height = static_cast<int>(cinfo.output_height);
  const std::size_t count = static_cast<std::size_t>(picture.width) * picture.height;
  if (cinfo.output_components == 3) {
    picture.pixels = std::move(pixels);
    return true;
  }
  // CMYK as Adobe writes it, inverted: each colour is its ink times the black.
  picture.pixels.resize(count * 3);
  for (std::size_t i = 0; i < count; ++i) {
    const unsigned k = pixels[i * 4 + 3];
    for (int c = 0; c < 3; ++c)
      picture.pixels[i * 3 + c] = static_cast<std::uint8_t>((pixels[i * 4 + c] * k + 127) / 255);
  }
  return true;
}

}  // namespace zepc
