// Draws the example picture of examples/: a sunset over the sea behind two
// hills, with the letters ZEPC in the sky, as a PNG of 320 x 240 pixels (the
// proportions of a Minitel's 40 x 24 cells). Everything in it is drawn here,
// from shapes and gradients, so that the project may ship it.
//
//   make_example_picture <file.png>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/picture_files.h"

namespace {

constexpr int WIDTH = 320;
constexpr int HEIGHT = 240;
constexpr int HORIZON = 150;

struct Colour {
  double r, g, b;
};

Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// The letters of the logo on a grid of 5 x 7 squares, a row a string.
constexpr const char* LETTERS[4][7] = {
    {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"},  // Z
    {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"},  // E
    {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "},  // P
    {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"},  // C
};
constexpr int LETTER_SQUARE = 8;  // pixels a square of the letters' grid
constexpr int LOGO_LEFT = 14;
constexpr int LOGO_TOP = 14;

bool InLogo(int x, int y) {
  const int gx = (x - LOGO_LEFT) / LETTER_SQUARE;
  const int gy = (y - LOGO_TOP) / LETTER_SQUARE;
  if (x < LOGO_LEFT || y < LOGO_TOP || gy >= 7) return false;
  const int letter = gx / 6;  // five squares and a gap
  if (letter >= 4 || gx % 6 == 5) return false;
  return LETTERS[letter][gy][gx % 6] == '#';
}

// The height of the hills' ridge above the horizon at x.
double Ridge(int x) {
  const double left = 70 - std::abs(x - 70) * 0.75;
  const double right = 45 - std::abs(x - 150) * 0.5;
  return std::max({left, right, 0.0});
}

Colour PixelAt(int x, int y) {
  const Colour deepBlue{30, 40, 170};
  const Colour violet{170, 60, 150};
  const Colour orange{250, 150, 50};
  const Colour sun{255, 225, 70};
  const double sunX = 250, sunY = 112, sunR = 28;
  if (InLogo(x, y)) return {255, 255, 255};
  if (y < HORIZON) {
    if (HORIZON - y < Ridge(x)) return Mix({40, 160, 60}, {20, 90, 40}, (HORIZON - y) / 70.0);
    if (std::hypot(x - sunX, y - sunY) < sunR) return sun;
    const double t = static_cast<double>(y) / HORIZON;
    return t < 0.5 ? Mix(deepBlue, violet, 2 * t) : Mix(violet, orange, 2 * t - 1);
  }
  // The sea: dark blue going lighter, the sun's reflection in broken stripes
  // that narrow with the distance.
  const double depth = static_cast<double>(y - HORIZON) / (HEIGHT - HORIZON);
  const Colour sea = Mix({30, 40, 170}, {0, 170, 190}, depth);
  const double halfWidth = sunR * (1.2 - 0.6 * depth);
  const bool stripe = (y - HORIZON) % 9 < 5;
  if (stripe && std::abs(x - sunX) < halfWidth * (0.6 + 0.4 * std::sin(y * 0.7)))
    return Mix(orange, sun, 1 - depth);
  return sea;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_example_picture <file.png>\n");
    return 2;
  }
  std::vector<std::uint8_t> samples;
  samples.reserve(WIDTH * HEIGHT * 3);
  for (int y = 0; y < HEIGHT; ++y)
    for (int x = 0; x < WIDTH; ++x) {
      const Colour c = PixelAt(x, y);
      for (const double v : {c.r, c.g, c.b})
        samples.push_back(static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))));
    }
  const std::string png = zepc::testing::EncodePng(WIDTH, HEIGHT, PNG_COLOR_TYPE_RGB, 8, samples);
  std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
  out.write(png.data(), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    std::fprintf(stderr, "make_example_picture: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
