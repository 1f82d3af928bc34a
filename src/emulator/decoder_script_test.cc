// Runs the decoder scripts of tests/scripts/decoder_*.vt: bytes are pushed
// into the emulator, and checks state the cells, row text, cursor, drawing
// state and modes that follow.
//
// A script is a list of titled cases. Every case starts from a reset emulator
// on a cleared grid. Each push is fed twice: whole to one emulator, and one
// byte at a time to a second one whose record is copied to a fresh object
// between bytes, so that nothing outside the record may carry the decoder's
// state; after each push the two must agree in every field and every cell.
// Commands, one a line ('#' starts a comment line):
//   test <title>                  starts a case
//   options <NAME+|NAME-> ...     ET, ER, EI, EC, boxChars
//   push "..." | <hex> ...        bytes received; \xNN escapes in quotes
//   cell <col> <row> <ch> <attr>  one cell, hex; '*' for either skips it
//   cells <col> <last> <row> <ch> <attr>   the same for columns col..last
//   row <row> "..."               the row's characters, empty cells at its end
//                                 left out (an empty cell inside is \x00)
//   blank <first> <last>          rows first..last hold only blank cells
//   cursor <col> <row>
//   attr <hex> | pending <hex> | last <hex>   attr, pendingZone, lastChar
//   mode page|roll|insert|replace
//   state <name>                  the decoder state, by its name
//   saved none | saved <col> <row> <attr> <pending>
//   sets <G0> <G1>                the sets in use, each standard or downloaded
//   glyph text|mosaic <code> <10 hex rows>   a pattern of G'0 or G'1
//   loading none | loading text|mosaic <code> <groups>   the download under way
//   mark                          remembers the whole emulator and grid
//   unchanged                     the emulator and grid are as at the mark,
//                                 the decoder's working fields aside
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "emulator/emulator.h"
#include "support/script_text.h"

namespace zepc {
namespace {

using testing::ParseBytes;
using testing::ParseQuoted;
using testing::Printable;

std::string Hex(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}

// A hex value, or '*' for any: false on bad syntax.
bool ParseHexOrAny(std::istringstream& in, int& value) {
  std::string word;
  if (!(in >> word)) return false;
  if (word == "*") {
    value = -1;
    return true;
  }
  std::size_t used = 0;
  value = static_cast<int>(std::stoul(word, &used, 16));
  return used == word.size();
}

const char* StateName(DecoderState state) {
  static const char* const NAMES[] = {
      "Ground",  "AfterRep",    "AfterSep",    "AfterSs2",     "AfterAccent",
      "SkipOne", "Addressing",  "AfterEsc",    "Pro2",         "Pro3",
      "Csi",     "Designation", "Transparent", "DownloadOpen", "Downloading",
  };
  const auto index = static_cast<std::size_t>(state);
  return index < std::size(NAMES) ? NAMES[index] : "?";
}

bool SetOption(EmulatorOptions& options, const std::string& word) {
  if (word.size() < 2 || (word.back() != '+' && word.back() != '-')) return false;
  const std::string name = word.substr(0, word.size() - 1);
  const std::uint8_t on = word.back() == '+';
  struct Switch {
    const char* name;
    std::uint8_t EmulatorOptions::*field;
  };
  static const Switch SWITCHES[] = {
      {"ET", &EmulatorOptions::ET}, {"boxChars", &EmulatorOptions::boxChars},
      {"ER", &EmulatorOptions::ER}, {"EI", &EmulatorOptions::EI},
      {"EC", &EmulatorOptions::EC},
  };
  for (const Switch& s : SWITCHES) {
    if (name == s.name) {
      options.*s.field = on;
      return true;
    }
  }
  return false;
}

// Every field but the grid link, and every cell: empty when a and b agree.
std::string Differences(const Emulator& a, const Emulator& b, bool withWorkingFields) {
  std::ostringstream out;
  auto field = [&out](const char* name, unsigned x, unsigned y) {
    if (x != y) out << " " << name << " " << Hex(x) << "/" << Hex(y);
  };
  field("col", a.col, b.col);
  field("row", a.row, b.row);
  field("attr", a.attr, b.attr);
  field("pendingZone", a.pendingZone, b.pendingZone);
  field("lastChar", a.lastChar, b.lastChar);
  field("insertMode", a.insertMode, b.insertMode);
  field("pageMode", a.pageMode, b.pageMode);
  field("savedValid", a.savedValid, b.savedValid);
  field("savedCol", a.savedCol, b.savedCol);
  field("savedRow", a.savedRow, b.savedRow);
  field("savedAttr", a.savedAttr, b.savedAttr);
  field("savedPending", a.savedPending, b.savedPending);
  field("state", static_cast<unsigned>(a.state), static_cast<unsigned>(b.state));
  field("lastCharRom", a.lastCharRom, b.lastCharRom);
  field("g0Downloaded", a.g0Downloaded, b.g0Downloaded);
  field("g1Downloaded", a.g1Downloaded, b.g1Downloaded);
  field("loading", a.loading, b.loading);
  field("loadingMosaic", a.loadingMosaic, b.loadingMosaic);
  field("loadCode", a.loadCode, b.loadCode);
  field("loadGroups", a.loadGroups, b.loadGroups);
  for (const bool mosaic : {false, true})
    for (int code = DOWNLOAD_FIRST_CODE; code <= DOWNLOAD_LAST_CODE; ++code) {
      const auto ch = static_cast<std::uint8_t>(code);
      if (a.grid->glyphs.Of(mosaic, ch) != b.grid->glyphs.Of(mosaic, ch))
        out << " glyph " << (mosaic ? "mosaic " : "text ") << Hex(ch);
    }
  if (withWorkingFields) {
    field("seqSecond", a.seqSecond, b.seqSecond);
    field("accent", a.accent, b.accent);
    field("seqCount", a.seqCount, b.seqCount);
    field("seqFirst", a.seqFirst, b.seqFirst);
    field("transparentLeft", a.transparentLeft, b.transparentLeft);
    field("csiValue", a.csiValue, b.csiValue);
    field("csiIndex", a.csiIndex, b.csiIndex);
    for (int i = 0; i < EMU_CSI_PARAMS; ++i)
      field("csiParams", a.csiParams[i], b.csiParams[i]);
  }
  for (int r = 0; r < GRID_ROWS; ++r) {
    for (int c = 0; c < GRID_COLS; ++c) {
      const Cell x = a.grid->At(c, r);
      const Cell y = b.grid->At(c, r);
      if (x.ch != y.ch || Attr{x.attr} != Attr{y.attr}) {
        out << " cell " << c << "," << r << " " << Hex(x.ch) << ":" << Hex(x.attr) << "/"
            << Hex(y.ch) << ":" << Hex(y.attr);
      }
    }
  }
  return out.str();
}

class ScriptRun : public testing::ScriptRunner {
 public:
  using ScriptRunner::ScriptRunner;

 private:
  bool Apply(const std::string& command, std::istringstream& in) override {
    if (command == "options") {
      std::string word;
      while (in >> word) {
        if (!SetOption(whole_.options, word)) return false;
      }
      bytewise_.options = whole_.options;
      return true;
    }
    if (command == "push") {
      std::string bytes;
      if (!ParseBytes(in, bytes)) return false;
      Push(bytes);
      return true;
    }
    if (command == "cell") {
      int col = 0, row = 0, ch = 0, attr = 0;
      if (!(in >> col >> row) || !ParseHexOrAny(in, ch) || !ParseHexOrAny(in, attr)) return false;
      return CheckCells(col, col, row, ch, attr);
    }
    if (command == "cells") {
      int col = 0, last = 0, row = 0, ch = 0, attr = 0;
      if (!(in >> col >> last >> row) || !ParseHexOrAny(in, ch) || !ParseHexOrAny(in, attr))
        return false;
      return CheckCells(col, last, row, ch, attr);
    }
    if (command == "row") {
      int row = 0;
      std::string want;
      if (!(in >> row) || !ParseQuoted(in, want) || !InGrid(0, row)) return false;
      EXPECT_EQ(Printable(RowText(row)), Printable(want)) << Where();
      return true;
    }
    if (command == "blank") {
      int first = 0, last = 0;
      if (!(in >> first >> last) || !InGrid(0, first) || !InGrid(0, last)) return false;
      for (int r = first; r <= last; ++r) {
        for (int c = 0; c < GRID_COLS; ++c) {
          const Cell cell = grid_.At(c, r);
          EXPECT_TRUE(cell.ch == CHAR_EMPTY && Attr{cell.attr} == ATTR_BLANK)
              << Where() << ": cell " << c << "," << r << " holds " << Hex(cell.ch) << ":"
              << Hex(cell.attr);
        }
      }
      return true;
    }
    if (command == "cursor") {
      int col = 0, row = 0;
      if (!(in >> col >> row)) return false;
      EXPECT_EQ(whole_.col, col) << Where();
      EXPECT_EQ(whole_.row, row) << Where();
      return true;
    }
    if (command == "attr" || command == "pending" || command == "last") {
      int want = 0;
      if (!ParseHexOrAny(in, want)) return false;
      const unsigned got = command == "attr"      ? whole_.attr
                           : command == "pending" ? whole_.pendingZone
                                                  : whole_.lastChar;
      EXPECT_EQ(Hex(got), Hex(static_cast<unsigned>(want))) << Where() << ": " << command;
      return true;
    }
    if (command == "mode") {
      std::string mode;
      in >> mode;
      if (mode == "page" || mode == "roll") {
        EXPECT_EQ(whole_.pageMode, mode == "page") << Where();
      } else if (mode == "insert" || mode == "replace") {
        EXPECT_EQ(whole_.insertMode, mode == "insert") << Where();
      } else {
        return false;
      }
      return true;
    }
    if (command == "state") {
      std::string name;
      if (!(in >> name)) return false;
      EXPECT_EQ(StateName(whole_.state), name) << Where();
      return true;
    }
    if (command == "saved") {
      std::string first;
      if (!(in >> first)) return false;
      if (first == "none") {
        EXPECT_FALSE(whole_.savedValid) << Where();
        return true;
      }
      int col = std::stoi(first), row = 0;
      unsigned attr = 0, pending = 0;
      if (!(in >> row >> std::hex >> attr >> pending)) return false;
      EXPECT_TRUE(whole_.savedValid) << Where();
      EXPECT_EQ(whole_.savedCol, col) << Where();
      EXPECT_EQ(whole_.savedRow, row) << Where();
      EXPECT_EQ(Hex(whole_.savedAttr), Hex(attr)) << Where();
      EXPECT_EQ(Hex(whole_.savedPending), Hex(pending)) << Where();
      return true;
    }
    if (command == "sets") {
      std::string g0, g1;
      if (!(in >> g0 >> g1)) return false;
      for (const std::string* word : {&g0, &g1})
        if (*word != "standard" && *word != "downloaded") return false;
      EXPECT_EQ(whole_.g0Downloaded, g0 == "downloaded") << Where() << ": G0";
      EXPECT_EQ(whole_.g1Downloaded, g1 == "downloaded") << Where() << ": G1";
      return true;
    }
    if (command == "glyph") {
      std::string set;
      int code = 0;
      if (!(in >> set >> std::hex >> code) || (set != "text" && set != "mosaic") ||
          !IsDownloadableCode(static_cast<std::uint8_t>(code)))
        return false;
      GlyphPattern want{};
      for (std::uint8_t& row : want) {
        unsigned value = 0;
        if (!(in >> std::hex >> value)) return false;
        row = static_cast<std::uint8_t>(value);
      }
      const GlyphPattern& got = grid_.glyphs.Of(set == "mosaic", static_cast<std::uint8_t>(code));
      std::string gotText, wantText;
      for (int r = 0; r < PATTERN_ROWS; ++r) {
        char row[8];
        std::snprintf(row, sizeof row, " %02X", got[r]);
        gotText += row;
        std::snprintf(row, sizeof row, " %02X", want[r]);
        wantText += row;
      }
      EXPECT_EQ(gotText, wantText) << Where() << ": glyph " << set << " " << Hex(code);
      return true;
    }
    if (command == "loading") {
      std::string set;
      if (!(in >> set)) return false;
      if (set == "none") {
        EXPECT_FALSE(whole_.loading) << Where();
        return true;
      }
      int code = 0, groups = 0;
      if ((set != "text" && set != "mosaic") || !(in >> std::hex >> code >> std::dec >> groups))
        return false;
      EXPECT_TRUE(whole_.loading) << Where();
      EXPECT_EQ(whole_.loadingMosaic, set == "mosaic") << Where();
      EXPECT_EQ(Hex(whole_.loadCode), Hex(code)) << Where() << ": code";
      EXPECT_EQ(whole_.loadGroups, groups) << Where() << ": groups";
      return true;
    }
    if (command == "mark") {
      markGrid_ = grid_;
      mark_ = whole_;
      mark_.grid = &markGrid_;
      return true;
    }
    if (command == "unchanged") {
      EXPECT_EQ(Differences(mark_, whole_, false), "") << Where();
      return true;
    }
    return false;
  }

  void Reset() override {
    for (ScreenGrid* grid : {&grid_, &bytewiseGrid_, &markGrid_})
      ClearGrid(grid);
    for (Emulator* emu : {&whole_, &bytewise_, &mark_})
      *emu = Emulator{};
    whole_.grid = &grid_;
    bytewise_.grid = &bytewiseGrid_;
    mark_.grid = &markGrid_;
    ResetEmulator(whole_);
    ResetEmulator(bytewise_);
    ResetEmulator(mark_);
  }

  void Push(const std::string& bytes) {
    EmulateBytes(whole_, bytes);
    for (unsigned char b : bytes) {
      Emulator fresh = bytewise_;
      EmulateByte(fresh, b);
      bytewise_ = fresh;
    }
    EXPECT_EQ(Differences(whole_, bytewise_, true), "")
        << Where() << ": fed whole / byte by byte disagree";
  }

  static bool InGrid(int col, int row) {
    return col >= 0 && col < GRID_COLS && row >= 0 && row < GRID_ROWS;
  }

  bool CheckCells(int col, int last, int row, int ch, int attr) {
    if (!InGrid(col, row) || !InGrid(last, row) || last < col) return false;
    for (int c = col; c <= last; ++c) {
      const Cell cell = grid_.At(c, row);
      if (ch >= 0) {
        EXPECT_EQ(Hex(cell.ch), Hex(ch)) << Where() << ": char at " << c << "," << row;
      }
      if (attr >= 0) {
        EXPECT_EQ(Hex(cell.attr), Hex(attr)) << Where() << ": attr at " << c << "," << row;
      }
    }
    return true;
  }

  std::string RowText(int row) const {
    std::string text;
    for (int c = 0; c < GRID_COLS; ++c)
      text += static_cast<char>(grid_.At(c, row).ch);
    while (!text.empty() && text.back() == static_cast<char>(CHAR_EMPTY))
      text.pop_back();
    return text;
  }

  ScreenGrid grid_;
  ScreenGrid bytewiseGrid_;
  ScreenGrid markGrid_;
  Emulator whole_{};
  Emulator bytewise_{};
  Emulator mark_{};
};

class DecoderScript : public ::testing::TestWithParam<std::string> {};

TEST_P(DecoderScript, Passes) {
  ScriptRun(GetParam()).Run();
}

INSTANTIATE_TEST_SUITE_P(Scripts, DecoderScript,
                         ::testing::ValuesIn(testing::ScriptFiles("decoder_")),
                         testing::ScriptTestName);

}  // namespace
}  // namespace zepc
