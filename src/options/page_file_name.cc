/*
 * Turns typed text into a page file's path: a token is cut into directory and base name, then
 * rebuilt with a fixed extension. A bare file name first goes through the option tokenizer, and
 * the resulting path is compared with the name itself.
 */
#include "options/page_file_name.h"

#include "options/option_tokens.h"
#include "platform/utf8_text.h"

namespace zepc {

PageFileName SplitPageFileName(std::string_view token) {
  // "/" separates directories on this system as "\" does on DOS.
  const std::size_t lastSeparator = token.find_last_of("\\:/");
  const std::size_t nameStart = lastSeparator == std::string_view::npos ? 0 : lastSeparator + 1;
  std::string_view name = token.substr(nameStart);
  // Searching after the separator keeps dots in directories: "a.b\c" gives "c". Without a dot,
  // find returns npos and the whole name stays.
  name = name.substr(0, name.find('.'));
  PageFileName parts;
  parts.pageDir = std::string(Utf8Prefix(token.substr(0, nameStart), PAGE_DIR_MAX));
  parts.pageName = std::string(Utf8Prefix(name, PAGE_NAME_MAX));
  return parts;
}

std::string PageFilePath(const PageFileName& pageFile) {
  return pageFile.pageDir + pageFile.pageName + ".ZEP";
}

std::string PageFileLookedFor(std::string_view fileName) {
  const std::vector<std::string_view> tokens = SplitOptionTokens(fileName);
  if (tokens.empty() || tokens.front().starts_with('/') || tokens.front().starts_with('-'))
    return {};
  const PageFileName parts = SplitPageFileName(tokens.front());
  if (parts.pageName.empty()) return {};
  return PageFilePath(parts);
}

bool ZepcLoadsPageNamed(std::string_view fileName) {
  // A "\\" in the name separates directories when zepc opens the file.
  const std::string lookedFor = PageFileLookedFor(fileName);
  // An empty name would equal its empty result, so emptiness is tested first.
  return !lookedFor.empty() && fileName.find('\\') == std::string_view::npos &&
         UpperCaseUtf8(lookedFor) == UpperCaseUtf8(fileName);
}

}  // namespace zepc
