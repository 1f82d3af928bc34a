// Runs the encoder scripts of tests/scripts/encoder_*.vt: page cells go in,
// and each check states the exact bytes, the model cursor or a grid cell.
//
// A script is a list of titled cases. Every case starts from a reset encoder
// on a cleared grid. Commands, one a line ('#' starts a comment line):
//   test <title>                  starts a case
//   options <NAME+|NAME-> ...     encoder switches by their option names; OM+
//                                 and OMC+ set the OM mode, roll+ roll mode
//   known <col> <row> [<state>]   the cursor position is known, with a state
//   cell <col> <row> <ch> <attr>  one page cell (hex character and attribute)
//   text <col> <row> <attr> "..." page cells from col on; \xNN escapes
//   flush | rowdown | rowup       FlushPending, FlushThenLineFeed, FlushThenLineUp
//   feedup | feeddown             the feed between two rows of a roll display,
//                                 as the compilation driver sends it
//   expect "..." | <hex> ...      the bytes produced since the last expect
//   cursor <col> <row>            the model cursor
//   grid <col> <row> <ch> <attr>  a cell of the encoder's grid
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "encoder/cell_encoder.h"
#include "support/script_text.h"

namespace zepc {
namespace {

using testing::ParseBytes;
using testing::ParseQuoted;
using testing::Printable;

bool SetOption(EncoderOptions& options, const std::string& word) {
  if (word.size() < 2 || (word.back() != '+' && word.back() != '-')) return false;
  const std::string name = word.substr(0, word.size() - 1);
  const std::uint8_t on = word.back() == '+';
  struct Switch {
    const char* name;
    std::uint8_t EncoderOptions::*field;
  };
  static const Switch SWITCHES[] = {
      {"CSI", &EncoderOptions::CSI},   {"OIG", &EncoderOptions::OIG},
      {"OIT", &EncoderOptions::OIT},   {"OR", &EncoderOptions::OR},
      {"ORX", &EncoderOptions::ORX},   {"CE", &EncoderOptions::CE},
      {"FDG", &EncoderOptions::FDG},   {"FDT", &EncoderOptions::FDT},
      {"VE", &EncoderOptions::VE},     {"ORC", &EncoderOptions::ORC},
      {"OSG", &EncoderOptions::OSG},   {"OST", &EncoderOptions::OST},
      {"OST2", &EncoderOptions::OST2}, {"DC", &EncoderOptions::DC},
      {"roll", &EncoderOptions::roll},
  };
  for (const Switch& s : SWITCHES) {
    if (name == s.name) {
      options.*s.field = on;
      return true;
    }
  }
  if (name == "OM")
    options.omMode = on ? OM_MODE_OM : OM_MODE_OFF;
  else if (name == "OMC")
    options.omMode = on ? OM_MODE_OMC : OM_MODE_OM;
  else
    return false;
  return true;
}

class ScriptRun : public testing::ScriptRunner {
 public:
  using ScriptRunner::ScriptRunner;

 private:
  bool Apply(const std::string& command, std::istringstream& in) override {
    if (command == "options") {
      std::string word;
      while (in >> word)
        if (!SetOption(encoder_.options, word)) return false;
      return true;
    }
    if (command == "known") {
      int col = 0, row = 0;
      unsigned state = ATTR_DEFAULT;
      if (!(in >> col >> row)) return false;
      in >> std::hex >> state;
      encoder_.curCol = static_cast<std::uint8_t>(col);
      encoder_.curRow = static_cast<std::uint8_t>(row);
      encoder_.state = static_cast<Attr>(state);
      encoder_.positionKnown = true;
      return true;
    }
    if (command == "cell") {
      int col = 0, row = 0;
      unsigned ch = 0, attr = 0;
      if (!(in >> col >> row >> std::hex >> ch >> attr)) return false;
      Encode(col, row, static_cast<std::uint8_t>(ch), static_cast<Attr>(attr));
      return true;
    }
    if (command == "text") {
      int col = 0, row = 0;
      unsigned attr = 0;
      std::string text;
      if (!(in >> col >> row >> std::hex >> attr) || !ParseQuoted(in, text)) return false;
      for (unsigned char c : text)
        Encode(col++, row, c, static_cast<Attr>(attr));
      return true;
    }
    if (command == "flush") return Produced(FlushPending(encoder_));
    if (command == "rowdown") return Produced(FlushThenLineFeed(encoder_));
    if (command == "rowup") return Produced(FlushThenLineUp(encoder_));
    if (command == "feedup") {
      // A row whose last character wrapped is already on the next row.
      if (!encoder_.wrapped) Produced(FlushThenLineFeed(encoder_));
      encoder_.wrapped = false;
      return true;
    }
    if (command == "feeddown") {
      // After a wrapped row the cursor is one row lower: a second line-up,
      // unless the flush of the first one undid the wrap.
      const bool wasWrapped = encoder_.wrapped;
      Produced(FlushThenLineUp(encoder_));
      if (wasWrapped && encoder_.wrapped) Produced(FlushThenLineUp(encoder_));
      encoder_.wrapped = false;
      return true;
    }
    if (command == "expect") {
      std::string want;
      if (!ParseBytes(in, want)) return false;
      EXPECT_EQ(Printable(produced_), Printable(want)) << Where();
      produced_.clear();
      return true;
    }
    if (command == "cursor") {
      int col = 0, row = 0;
      if (!(in >> col >> row)) return false;
      EXPECT_EQ(encoder_.curCol, col) << Where();
      EXPECT_EQ(encoder_.curRow, row) << Where();
      return true;
    }
    if (command == "grid") {
      int col = 0, row = 0;
      unsigned ch = 0, attr = 0;
      if (!(in >> col >> row >> std::hex >> ch >> attr)) return false;
      EXPECT_EQ(grid_.At(col, row).ch, ch) << Where();
      EXPECT_EQ(Attr{grid_.At(col, row).attr}, attr) << Where();
      return true;
    }
    return false;
  }

  void Reset() override {
    ClearGrid(&grid_);
    encoder_ = Encoder{};
    encoder_.grid = &grid_;
    ResetEncoder(encoder_);
    produced_.clear();
    for (auto& row : page_)
      for (Cell& cell : row)
        cell = Cell{CHAR_EMPTY, 0};
  }

  void Encode(int col, int row, std::uint8_t ch, Attr attr) {
    const Cell left = col > 0 ? page_[row][col - 1] : Cell{CHAR_EMPTY, 0};
    page_[row][col] = Cell{ch, attr};
    Produced(EncodeCell(encoder_, col, row, ch, attr, left));
  }

  bool Produced(const CodeString& codes) {
    produced_ += codes.View();
    return true;
  }

  ScreenGrid grid_;
  Encoder encoder_{};
  Cell page_[GRID_ROWS][GRID_COLS];
  std::string produced_;
};

class EncoderScript : public ::testing::TestWithParam<std::string> {};

TEST_P(EncoderScript, Passes) {
  ScriptRun(GetParam()).Run();
}

INSTANTIATE_TEST_SUITE_P(Scripts, EncoderScript,
                         ::testing::ValuesIn(testing::ScriptFiles("encoder_")),
                         testing::ScriptTestName);

}  // namespace
}  // namespace zepc
