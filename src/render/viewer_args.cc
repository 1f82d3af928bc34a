/*
 * Turns the viewer's parameters into a ViewerArgs in one pass from left to right. Each parameter
 * is a file, a flag or an option with a value, and an option whose value stands apart moves the
 * shared index past it. Parsing stops at the first mistake with a message, and the check for
 * missing files waits until the end because help may come anywhere.
 */
#include "render/viewer_args.h"

#include <charconv>

namespace zepc {
namespace {

// The value of an option that takes one: glued after "=" (or after "-o"), or
// the next parameter. False when there is none.
bool TakeValue(const std::vector<std::string_view>& params, std::size_t& i, std::string_view glued,
               bool hasGlued, std::string_view& value) {
  // A glued value counts even when empty, as in "--output="; the caller decides whether empty is
  // acceptable.
  if (hasGlued) {
    value = glued;
    return true;
  }
  if (i + 1 >= params.size()) return false;
  // Advancing the caller's index keeps the value from being read again as a file or option. It is
  // taken whatever it looks like: "-o --mono" names a file "--mono".
  value = params[++i];
  return true;
}

bool ParseScale(std::string_view text, int& scale) {
  int n = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole text must be used: "2x" parses as 2 but stops at the x. An empty text or an overflow
  // sets ec, and "-1" parses but falls below 1. On failure scale keeps its old value.
  if (ec != std::errc() || end != text.data() + text.size() || n < 1 || n > RENDER_SCALE_MAX)
    return false;
  scale = n;
  return true;
}

}  // namespace

// The scale range is spelled out in this text, so it has to be changed together with
// RENDER_SCALE_MAX.
std::string ViewerUsage() {
  return "Usage: vdtview [options] FILE...\n"
         "       vdtview import [-o PAGE.ZEP] FILE...   (see vdtview import --help)\n"
         "Shows the screen a Minitel displays once it has received the videotex FILEs,\n"
         "one after the other, from a cleared screen. A page file (.ZEP) is compiled\n"
         "first, as zepc compiles it with its default options and the page's own\n"
         "settings, and what zepc would send is shown. A FILE of \"-\" is standard input.\n"
         "\n"
         "Without -o the screen is printed for a terminal in 24-bit colour, one screen\n"
         "row a line, status row first (page through it with less -R).\n"
         "\n"
         "Options:\n"
         "  -o, --output FILE  write the screen as a PNG picture of 320 x 250 pixels\n"
         "      --scale N      enlarge the picture N times (1 to 16, default 1)\n"
         "      --mono         the grey levels of a monochrome Minitel\n"
         "      --reveal       show concealed characters\n"
         "  -h, --help         show this help and exit\n"
         "\n"
         "Exit status: 0 on success, 1 when a file cannot be read, compiled or\n"
         "written, 2 for a wrong command line.\n";
}

// Fills args as it goes, so after a failure it may hold the options read before the mistake. A
// repeated option overwrites the earlier value, while files accumulate.
bool ParseViewerArgs(const std::vector<std::string_view>& params, ViewerArgs& args,
                     std::string& error) {
  bool optionsEnded = false;
  for (std::size_t i = 0; i < params.size(); ++i) {
    const std::string_view p = params[i];
    if (optionsEnded || p == "-" || !p.starts_with("-")) {
      args.files.emplace_back(p);
      continue;
    }
    // Only long options are split at "=", so "-oa=b.png" keeps "a=b.png" as its file name. Without
    // a "=" the npos makes name the whole parameter.
    const std::size_t equals = p.starts_with("--") ? p.find('=') : std::string_view::npos;
    const std::string_view name = p.substr(0, equals);
    const bool hasGlued = equals != std::string_view::npos;
    const std::string_view glued = hasGlued ? p.substr(equals + 1) : std::string_view{};
    std::string_view value;
    if (p == "--") {
      optionsEnded = true;
    } else if (p == "-h" || p == "--help") {
      args.help = true;
    } else if (p == "--mono") {
      // Flags are compared with the whole parameter, not with name, so "--mono=1" ends as an
      // unknown option.
      args.render.grey = true;
    } else if (p == "--reveal") {
      args.render.reveal = true;
    } else if (name == "--output" || p.starts_with("-o")) {
      // "-ox.png" has its value from the third character on; a bare "-o" has size 2 and takes the
      // next parameter. An empty name is refused below because an empty outputPath selects
      // terminal text.
      const bool shortGlued = !p.starts_with("--") && p.size() > 2;
      if (!TakeValue(params, i, shortGlued ? p.substr(2) : glued, hasGlued || shortGlued, value) ||
          value.empty()) {
        error = "option '" + std::string(name) + "' needs a file name";
        return false;
      }
      args.outputPath = value;
    } else if (name == "--scale") {
      if (!TakeValue(params, i, glued, hasGlued, value) || !ParseScale(value, args.render.scale)) {
        error =
            "option '--scale' needs a whole number from 1 to " + std::to_string(RENDER_SCALE_MAX);
        return false;
      }
    } else {
      error = "unknown option '" + std::string(p) + "'";
      return false;
    }
  }
  if (args.files.empty() && !args.help) {
    error = "no file to show";
    return false;
  }
  return true;
}

}  // namespace zepc
