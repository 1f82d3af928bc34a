// Reading a page file into a PageImage.
#pragma once

#include <string_view>

#include "pagefile/page_image.h"

namespace zepc {

// A fresh image: default header, empty strings, every cell empty.
void ClearPageImage(PageImage& page);

// True when bytes start with one of the two page file signatures.
bool StartsWithPageSignature(std::string_view bytes);

// Reads the page file at path into page. False after at least one
// "disk error : " line; whatever was decoded before a failure stays in page.
bool LoadPage(std::string_view path, PageImage& page);

}  // namespace zepc
