// Code literals: the page's prefix and suffix strings, in which the author
// writes videotex bytes as quoted parts ('text', a doubled quote for a quote)
// and numbered bytes (#27, #$1B, #%11011), each byte at most 127.
#pragma once

#include "codebuf/code_buffer.h"
#include "pagefile/page_image.h"

namespace zepc {

// The largest byte a literal can stand for.
constexpr int LITERAL_BYTE_MAX = 127;

// Decodes the literal in place. 0 when the whole text is well formed: the
// string then holds the decoded bytes and its length is their number.
// Otherwise the 1-based position (1 to length + 1) where decoding stopped; the
// length is then unchanged but the characters are partly overwritten, so
// callers decode a copy.
int ParseCodeLiteral(StoredString& literal);

// Decodes a copy of the literal and appends its bytes when it is well formed;
// a malformed literal appends nothing and prints nothing. True when appended.
bool AppendCodeLiteral(const StoredString& literal, CodeBuffer& codes);

}  // namespace zepc
