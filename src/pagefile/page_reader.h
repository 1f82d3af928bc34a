// Reading a page file into a PageImage. The reader prints nothing: it returns
// what went wrong, and the program tells it in its own words.
#pragma once

#include <string_view>

#include "pagefile/page_image.h"
#include "platform/dos_error.h"

namespace zepc {

// A fresh image: default header, empty strings, every cell empty.
void ClearPageImage(PageImage& page);

// True when bytes start with one of the two page file signatures.
bool StartsWithPageSignature(std::string_view bytes);

// What went wrong in a load, as DOS error numbers (DOS_OK for nothing), in
// the order it happened: zepc prints one "disk error : N" line for each.
struct PageLoadErrors {
  int signature = DOS_OK;  // ERR_NOT_A_PAGE: the file starts with neither signature
  // ERR_EMPTY_NAME for no name; else the failure to open, the first failed
  // read (DOS_READ_PAST_END: the file is cut short) or the failure to close.
  int file = DOS_OK;

  bool Ok() const { return signature == DOS_OK && file == DOS_OK; }
};

// Reads the page file at path into page. Whatever was decoded before a
// failure stays in page; a file that cannot be opened leaves it untouched.
[[nodiscard]] PageLoadErrors LoadPage(std::string_view path, PageImage& page);

// The same from a page file's bytes in memory: reading beyond them fails as
// reading beyond the end of a file does.
[[nodiscard]] PageLoadErrors LoadPageBytes(std::string_view bytes, PageImage& page);

}  // namespace zepc
