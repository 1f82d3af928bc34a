// The names of the files vdt writes: a name that says another kind of file
// than the one written is refused, and a page zepc could not load by its
// name is told.
#pragma once

#include <string>

namespace zepc {

enum class WrittenKind { PAGE, STREAM, PNG, GIF };

// The usage message when the output's extension (in any case) says another
// kind of file than the one written; empty when it fits. A picture ends in
// .png, an animation in .gif; a stream or a page takes any name but the
// extension of another kind (.zep, .vdt, .png, .gif, .jpg, .jpeg). "-" and a
// device or pipe (/dev/stdout) fit every kind, as does an empty path (no
// output asked for).
std::string OutputNameMismatch(const std::string& path, WrittenKind kind);

// The warning for a page file written at path that `zepc NAME` could not
// load, naming the file zepc would look for instead; empty when it loads it
// (or path is "-" or a device).
std::string PageNameWarning(const std::string& path);

}  // namespace zepc
