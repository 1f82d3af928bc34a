/*
 * Works on views of the token and looks for the last separator first, so a dot in a directory name
 * never ends the base name.
 */
#include "options/page_file_name.h"

#include "platform/utf8_text.h"

namespace zepc {

PageFileName SplitPageFileName(std::string_view token) {
  // "/" separates directories on this system as "\" does on DOS.
  const std::size_t lastSeparator = token.find_last_of("\\:/");
  const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  std::string_view name = token.substr(nameStart);
  // Without a dot, find gives npos, and substr then keeps the whole name.
  name = name.substr(0, name.find('.'));
  PageFileName parts;
  parts.pageDir = std::string(Utf8Prefix(token.substr(0, nameStart), PAGE_DIR_MAX));
  parts.pageName = std::string(Utf8Prefix(name, PAGE_NAME_MAX));
  return parts;
}

}  // namespace zepc
