// Writes the example pages of examples/: a title page with text, accents and
// colours; a mosaic picture; a page drawn over a chained frame, and that frame
// as a videotex file, compiled from a page of its own.
//
//   make_examples <directory>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "codebuf/code_buffer.h"
#include "compile/compile_page.h"
#include "options/options.h"
#include "options/page_settings.h"
#include "pagefile/page_format.h"
#include "support/page_builder.h"

namespace zepc {
namespace {

using testing::DefaultPage;
using testing::PutText;
using testing::SetStoredText;

constexpr int BLACK = 0, BLUE = 1, RED = 2, MAGENTA = 3, GREEN = 4, CYAN = 5, YELLOW = 6, WHITE = 7;

constexpr Attr Text(int fg, int bg = BLACK) {
  return static_cast<Attr>(ATTR_STEADY | fg | (bg << 3));
}
constexpr Attr Mosaic(int fg, int bg) {
  return static_cast<Attr>(ATTR_MOSAIC | Text(fg, bg));
}

// Text in code page 437: the examples' accented letters are written with
// their byte values.
std::string Cp437(std::string_view utf8) {
  struct Letter {
    std::string_view utf8;
    char cp437;
  };
  static constexpr Letter LETTERS[] = {
      {"é", '\x82'}, {"è", '\x8A'}, {"ê", '\x88'}, {"à", '\x85'}, {"â", '\x83'}, {"ç", '\x87'},
      {"î", '\x8C'}, {"ô", '\x93'}, {"ù", '\x97'}, {"û", '\x96'}, {"ë", '\x89'}, {"→", '\x1A'},
  };
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    bool found = false;
    for (const Letter& l : LETTERS) {
      if (utf8.substr(i, l.utf8.size()) == l.utf8) {
        out += l.cp437;
        i += l.utf8.size();
        found = true;
        break;
      }
    }
    if (!found) out += utf8[i++];
  }
  return out;
}

// A text band across the whole row: a space that starts the zone's
// background, then the text.
void Band(PageImage& page, int pageRow, int bg, int fg, int col, std::string_view text) {
  PutText(page, 0, pageRow, std::string(PAGE_COLS, ' '), Text(fg, bg));
  PutText(page, col, pageRow, Cp437(text), Text(fg, bg));
}

// Double-size text: each character covers the cell on its right and the two
// above.
void PutDoubleSize(PageImage& page, int col, int pageRow, std::string_view text, Attr attr) {
  const Attr big = static_cast<Attr>(attr | ATTR_SIZE);
  for (char ch : text) {
    PutText(page, col, pageRow - 1, "\xB0\xB0", big);
    PutText(page, col, pageRow, std::string(1, ch) + "\xB0", big);
    col += 2;
  }
}

PageImage TitlePage() {
  PageImage page = DefaultPage();
  page.header.startCursor = 2;  // cursor off while the page is drawn
  page.header.endCursor = 1;    // and on again for the answer
  page.header.restoreAtEnd = 1;
  page.header.endRow = 22;
  page.header.endColumn = 18;  // on the dots after "Votre choix"
  page.header.endAttr = Text(WHITE);
  Band(page, 0, BLUE, WHITE, 1, "ZEPC   pages Minitel compilées");
  PutDoubleSize(page, 11, 4, "Bienvenue", Text(YELLOW));
  PutText(page, 4, 6, Cp437("Les pages de l'été sont arrivées"), Text(WHITE));
  PutText(page, 4, 8, Cp437("Météo, théâtre, cinéma, expositions"), Text(CYAN));
  PutText(page, 4, 9, Cp437("près de chez vous, à la découverte"), Text(CYAN));
  PutText(page, 4, 10, Cp437("des régions de France."), Text(CYAN));
  int col = 4;
  for (auto [word, fg] : {std::pair{"rouge", RED},
                          {"vert", GREEN},
                          {"jaune", YELLOW},
                          {"magenta", MAGENTA},
                          {"bleu", BLUE}}) {
    PutText(page, col, 12, word, Text(fg));
    col += static_cast<int>(std::string_view(word).size()) + 1;
  }
  PutText(page, 4, 14, "Nouveau !", static_cast<Attr>(Text(YELLOW) & ~ATTR_STEADY));
  PutText(page, 14, 14, Cp437(" le journal télévisé "),
          static_cast<Attr>(Text(WHITE) | ATTR_INVERSE));
  // A green zone in the middle of a row, and an underlined one.
  PutText(page, 3, 16, Cp437(" Soleil sur toute la côte "), Text(WHITE, GREEN));
  PutText(page, 29, 16, " ", Text(WHITE));
  PutText(page, 3, 18, Cp437(" Réservez dès maintenant "),
          static_cast<Attr>(Text(YELLOW) | ATTR_UNDERLINE));
  PutText(page, 28, 18, " ", Text(WHITE));
  PutText(page, 4, 22, Cp437("Votre choix → ....  puis"), Text(WHITE));
  Band(page, 23, MAGENTA, WHITE, 26, "Envoi");
  return page;
}

// The colour of each point of an 80 by 72 picture of the sea at sunset.
int PictureColour(int x, int y) {
  const double sunX = 56, sunY = 20, sunRadius = 9;
  if (std::hypot((x - sunX) * 0.9, y - sunY) < sunRadius) return YELLOW;
  const int horizon = 40;
  // The boat: a white sail over a black hull.
  const int mast = 22;
  if (y >= horizon - 18 && y < horizon - 3 && x >= mast - (y - (horizon - 18)) / 2 && x <= mast) {
    return WHITE;
  }
  if (y >= horizon - 3 && y < horizon + 1 && x >= 10 + (y - horizon + 3) &&
      x < 30 - (y - horizon + 3)) {
    return BLACK;
  }
  if (y < horizon) return y < 14 ? BLUE : (y < 28 ? MAGENTA : RED);
  if (y >= 62) return x < 40 + (y - 62) * 2 ? YELLOW : BLUE;  // the beach
  const bool wave = (x + 4 * (y / 5)) % 16 < 3 && y % 5 == 0;
  if (wave) return WHITE;
  if (std::abs(x - sunX) < 6 - (y - horizon) / 6 && y % 3 != 0) return YELLOW;  // reflection
  return y < 52 ? BLUE : CYAN;
}

// Each cell shows its six points in two colours: the commonest one as the
// background and the next one as the foreground.
PageImage MosaicPage() {
  PageImage page = DefaultPage();
  page.header.startCursor = 2;
  page.header.pageOR = 1;
  int lastFg = WHITE;
  for (int r = 0; r < PAGE_ROWS; ++r) {
    for (int c = 0; c < PAGE_COLS; ++c) {
      int colours[6];
      int count[8] = {};
      for (int i = 0; i < 6; ++i) {
        colours[i] = PictureColour(2 * c + i % 2, 3 * r + i / 2);
        ++count[colours[i]];
      }
      int bg = colours[0];
      for (int k = 0; k < 8; ++k)
        if (count[k] > count[bg]) bg = k;
      int fg = -1;
      for (int k = 0; k < 8; ++k)
        if (k != bg && count[k] > 0 && (fg < 0 || count[k] > count[fg])) fg = k;
      if (fg < 0) {
        // One colour: a space of that background, drawn with the foreground
        // already in use so that nothing more is sent for it.
        page.cells[PAGE_COLS * r + c] = Cell{CHAR_SPACE, Mosaic(lastFg, bg)};
        continue;
      }
      // Sextant bits: 1, 2, 4, 8, 16 and 64 from the top left to the bottom
      // right; the full block is kept as 0x5F.
      constexpr int BITS[6] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x40};
      int ch = 0x20;
      for (int i = 0; i < 6; ++i)
        if (colours[i] == fg) ch |= BITS[i];
      if (ch == 0x7F) ch = 0x5F;
      page.cells[PAGE_COLS * r + c] = Cell{static_cast<std::uint8_t>(ch), Mosaic(fg, bg)};
      lastFg = fg;
    }
  }
  return page;
}

// The frame chained in front of the chained page: a cyan border and a title
// band.
PageImage FramePage() {
  PageImage page = DefaultPage();
  const std::string block(PAGE_COLS, '\x5F');
  PutText(page, 0, 0, block, Mosaic(CYAN, BLACK));
  PutText(page, 0, PAGE_ROWS - 1, block, Mosaic(CYAN, BLACK));
  for (int r = 1; r < PAGE_ROWS - 1; ++r) {
    PutText(page, 0, r, "\x5F", Mosaic(CYAN, BLACK));
    PutText(page, PAGE_COLS - 1, r, "\x5F", Mosaic(CYAN, BLACK));
  }
  PutText(page, 1, 1, std::string(PAGE_COLS - 2, ' '), Text(WHITE, MAGENTA));
  PutText(page, 9, 1, Cp437("Exemple de chaînage"), Text(WHITE, MAGENTA));
  return page;
}

PageImage ChainPage() {
  PageImage page = DefaultPage();
  page.header.chainFiles = 1;
  page.header.clearScreen = 0;  // the frame clears the screen itself
  SetStoredText(page.chainList, "FRAME");
  PutText(page, 4, 5, Cp437("Cette page est dessinée sur le"), Text(WHITE));
  PutText(page, 4, 6, Cp437("cadre de frame.vdt, enchaîné"), Text(WHITE));
  PutText(page, 4, 7, Cp437("devant elle."), Text(WHITE));
  PutText(page, 4, 10, Cp437("L'émulateur rejoue le cadre :"), Text(YELLOW));
  PutText(page, 4, 11, Cp437("le compilateur sait ce qui est"), Text(YELLOW));
  PutText(page, 4, 12, Cp437("déjà à l'écran."), Text(YELLOW));
  PutText(page, 4, 20, "Fin", static_cast<Attr>(Text(GREEN) | ATTR_INVERSE));
  return page;
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) std::fprintf(stderr, "make_examples: cannot write %s\n", path.c_str());
  return static_cast<bool>(out);
}

// The frame as zepc compiles it with the options its page settles.
std::string CompiledFrame() {
  const PageImage page = FramePage();
  ProgramOptions options;
  DefaultOptionsForPage(page.header, options);
  CodeBuffer codes;
  if (!CompilePage(page, options, codes).Ok()) return {};
  return CodeBytes(codes);
}

}  // namespace
}  // namespace zepc

int main(int argc, char** argv) {
  using zepc::testing::PageFileOf;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_examples <directory>\n");
    return 2;
  }
  const std::string dir = std::string(argv[1]) + "/";
  const int subType = zepc::SCREEN_REPEAT_RUNS;
  const bool ok = zepc::WriteFile(dir + "title.zep", PageFileOf(zepc::TitlePage(), subType)) &&
                  zepc::WriteFile(dir + "mosaic.zep", PageFileOf(zepc::MosaicPage(), subType)) &&
                  zepc::WriteFile(dir + "chain.zep", PageFileOf(zepc::ChainPage(), subType)) &&
                  zepc::WriteFile(dir + "frame.vdt", zepc::CompiledFrame());
  return ok ? 0 : 1;
}
