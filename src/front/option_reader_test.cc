#include "front/option_reader.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/console.h"
#include "support/test_paths.h"

namespace zepc {
namespace {

// Every field of the record on one line, so that a mismatch shows which one.
std::string Describe(const ProgramOptions& o) {
  std::ostringstream s;
  const EmulatorOptions& em = o.emulator;
  const EncoderOptions& en = o.encoder;
  s << "CH=" << o.CH << " SV=" << o.SV << " EX=" << o.EX << " E=" << +o.E << " ET=" << +em.ET
    << " box=" << +em.boxChars << " ER=" << +em.ER << " EI=" << +em.EI << " EC=" << +em.EC
    << " CSI=" << +en.CSI << " OIG=" << +en.OIG << " OIT=" << +en.OIT << " OR=" << +en.OR
    << " ORX=" << +en.ORX << " CE=" << +en.CE << " FDG=" << +en.FDG << " FDT=" << +en.FDT
    << " VE=" << +en.VE << " ORC=" << +en.ORC << " OSG=" << +en.OSG << " OST=" << +en.OST
    << " OST2=" << +en.OST2 << " OM=" << static_cast<int>(en.omMode) << " DC=" << +en.DC
    << " roll=" << +en.roll << " order=" << static_cast<int>(o.displayOrder) << " MI=" << +o.MI
    << " MZZ=" << +o.MZZ << " MM=" << +o.MM;
  return s.str();
}

// The outcome of reading: the console text, the record and the page name.
struct Reading {
  bool ok = false;
  std::string console;
  ProgramOptions options;
  PageFileName pageFile;
};

// Splits a command line at spaces into parameters (none holds a space here).
std::vector<std::string> Params(std::string_view commandLine) {
  std::vector<std::string> params;
  std::istringstream words{std::string(commandLine)};
  for (std::string word; words >> word;)
    params.push_back(word);
  return params;
}

// Reads the configuration file at configPath (none when empty), then the
// parameters.
Reading Read(const std::vector<std::string>& params, const std::string& configPath = {}) {
  Reading r;
  ConsoleCapture capture;
  TextFile config;
  if (!configPath.empty()) {
    EXPECT_EQ(config.Open(configPath), 0);
  }
  std::vector<std::string_view> views(params.begin(), params.end());
  OptionReader reader(r.options, r.pageFile);
  r.ok = reader.ReadOptions(config, views);
  EXPECT_FALSE(config.IsOpen());
  r.console = capture.Text();
  return r;
}

Reading ReadCommandLine(std::string_view commandLine) {
  return Read(Params(commandLine));
}

// The three messages, in code page 437.
const std::string UNKNOWN = "Option inconnu";
const std::string MISUSED = std::string("Option mal utilis\x82") + "e";
const std::string SYNTAX = "Syntaxe incorrecte";
const std::string NUMBER_SIGN = "n\xF8";

// The console line of an error on the command line: the token number.
std::string OnCommandLine(const std::string& message, int token) {
  return message + "   param." + NUMBER_SIGN + std::to_string(token) + "\r\n";
}
// The console line of an error in the configuration file: line and token in line.
std::string InConfigFile(const std::string& message, int line, int token) {
  return message + "   " + NUMBER_SIGN + std::to_string(line) + "  param." + NUMBER_SIGN +
         std::to_string(token) + "\r\n";
}

TEST(OptionReader, StoresOptionsFromCommandLine) {
  struct Case {
    std::string_view commandLine;
    std::function<void(ProgramOptions&)> expect;  // the changes from the defaults
  };
  const Case cases[] = {
      {"/or+", [](ProgramOptions& o) { o.encoder.OR = 1; }},
      {"/OR-", [](ProgramOptions& o) { o.encoder.OR = 0; }},
      {"-OR-", [](ProgramOptions& o) { o.encoder.OR = 0; }},
      {"/oR- /Or+", [](ProgramOptions& o) { o.encoder.OR = 1; }},
      {"/OR-/CSI+",
       [](ProgramOptions& o) {
         o.encoder.OR = 0;
         o.encoder.CSI = 1;
       }},
      {"-OR--CSI+",
       [](ProgramOptions& o) {
         o.encoder.OR = 0;
         o.encoder.CSI = 1;
       }},
      {"/CSI+/OR-",
       [](ProgramOptions& o) {
         o.encoder.OR = 0;
         o.encoder.CSI = 1;
       }},
      {"/OR- /OR-CSI+",  // the second word is /OR (bare: on) then -CSI+
       [](ProgramOptions& o) { o.encoder.CSI = 1; }},
      {"/E-", [](ProgramOptions& o) { o.E = 0; }},
      {"/E- /E", [](ProgramOptions&) {}},
      {"/E- /E+", [](ProgramOptions&) {}},
      {"/OST2-",
       [](ProgramOptions& o) {
         o.encoder.OST = 1;
         o.encoder.OST2 = 0;
       }},
      {"/OST2+", [](ProgramOptions& o) { o.encoder.OST = o.encoder.OST2 = 1; }},
      {"/OST2+ /OST+", [](ProgramOptions& o) { o.encoder.OST = 1; }},
      {"/OST2+ /OST-", [](ProgramOptions&) {}},
      {"/OM", [](ProgramOptions& o) { o.encoder.omMode = OM_MODE_OM; }},
      {"/OMC+", [](ProgramOptions& o) { o.encoder.omMode = OM_MODE_OMC; }},
      {"/OMC-", [](ProgramOptions& o) { o.encoder.omMode = OM_MODE_OM; }},
      {"/OMC+ /OM-", [](ProgramOptions& o) { o.encoder.omMode = OM_MODE_OFF; }},
      {"/ET/ER/EI/EC/MM",
       [](ProgramOptions& o) {
         o.emulator.ET = o.emulator.ER = o.emulator.EI = o.emulator.EC = 1;
         o.MM = 1;
       }},
      {"/OIG/OIT/ORX/ORC-/OSG/CE/VE/FDG/FDT/DC",
       [](ProgramOptions& o) {
         EncoderOptions& en = o.encoder;
         en.OIG = en.OIT = en.ORX = en.OSG = en.CE = en.VE = en.FDG = en.FDT = en.DC = 1;
         en.ORC = 0;
       }},
      {"/MI /MZZ+", [](ProgramOptions& o) { o.MI = o.MZZ = 1; }},
      {"/MBH", [](ProgramOptions& o) { o.displayOrder = ORDER_BOTTOM_UP; }},
      {"/mrm", [](ProgramOptions& o) { o.displayOrder = ORDER_ROLL_UP; }},
      {"/MRD", [](ProgramOptions& o) { o.displayOrder = ORDER_ROLL_DOWN; }},
      {"/MGD", [](ProgramOptions& o) { o.displayOrder = ORDER_LEFT_RIGHT; }},
      {"/MDG /MHB", [](ProgramOptions& o) { o.displayOrder = ORDER_TOP_DOWN; }},
      // SV gets a final "\" unless it has one.
      {"/SV=C:\\OUT", [](ProgramOptions& o) { o.SV = "C:\\OUT\\"; }},
      {"/SV=C:\\OUT\\", [](ProgramOptions& o) { o.SV = "C:\\OUT\\"; }},
      {"/SV=C:\\OUT /SV=", [](ProgramOptions& o) { o.SV = ""; }},
      {"/sv=a=b", [](ProgramOptions& o) { o.SV = "a=b\\"; }},
      {"/EX=VDTX", [](ProgramOptions& o) { o.EX = "VDT"; }},
      {"/EX=v", [](ProgramOptions& o) { o.EX = "v"; }},
      {"/EX=", [](ProgramOptions& o) { o.EX = ""; }},
      {"/CH=C:\\A;D:\\B", [](ProgramOptions& o) { o.CH = "C:\\A;D:\\B"; }},
  };
  for (const Case& c : cases) {
    const Reading r = ReadCommandLine(c.commandLine);
    ProgramOptions expected;
    c.expect(expected);
    EXPECT_TRUE(r.ok) << c.commandLine;
    EXPECT_EQ(r.console, "") << c.commandLine;
    EXPECT_EQ(Describe(r.options), Describe(expected)) << c.commandLine;
  }
}

// A destination longer than its field is refused rather than cut, which
// would name another directory: the misused-option line, nothing stored.
TEST(OptionReader, DestinationLongerThanItsFieldIsRefused) {
  const std::string seventyNine(79, 'a');
  EXPECT_EQ(ReadCommandLine("/SV=" + seventyNine).options.SV, seventyNine);
  EXPECT_EQ(ReadCommandLine("/SV=" + std::string(78, 'a')).options.SV, std::string(78, 'a') + "\\");
  for (const std::string& longer : {seventyNine + "b", seventyNine + "\\", std::string(300, 'a')}) {
    const Reading r = ReadCommandLine("/OR+ /SV=" + longer);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.console,
              "Option mal utilis\x82"
              "e   param.n\xF8"
              "2\r\n");
    EXPECT_EQ(r.options.SV, "");
  }
  const std::string longPaths(300, 'p');
  EXPECT_EQ(ReadCommandLine("/CH=" + longPaths).options.CH, longPaths.substr(0, 255));
}

TEST(OptionReader, ReportsCommandLineErrorsWithTokenNumber) {
  // The whole line once, byte for byte.
  EXPECT_EQ(ReadCommandLine("/OR+ /FOO").console,
            "Option inconnu   param.n\xF8"
            "2\r\n");
  struct Case {
    std::string_view commandLine;
    const std::string& message;
    int token;
  };
  const Case cases[] = {
      {"/FOO", UNKNOWN, 1},
      {"/", UNKNOWN, 1},
      {"-", UNKNOWN, 1},
      {"/OR+ /CE+/XX+ /FOO", UNKNOWN, 3},
      {"/MHB+", MISUSED, 1},
      {"/OR=1", MISUSED, 1},
      {"/SV", MISUSED, 1},
      {"/SV+", MISUSED, 1},
      {"/MGD=1", MISUSED, 1},
      // The "-" of the path starts a token of its own.
      {"/SV=D:\\A-B", UNKNOWN, 2},
      // A second page-file name; tokens count across parameters.
      {"page /OR+/CE+ other", SYNTAX, 4},
      {"a b", SYNTAX, 2},
  };
  for (const Case& c : cases) {
    const Reading r = ReadCommandLine(c.commandLine);
    EXPECT_FALSE(r.ok) << c.commandLine;
    EXPECT_EQ(r.console, OnCommandLine(c.message, c.token)) << c.commandLine;
  }
}

TEST(OptionReader, StopsAtFirstErrorKeepingEarlierSettings) {
  const Reading r = ReadCommandLine("/CSI+ /FOO/OR- /CE+ page");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.console, OnCommandLine(UNKNOWN, 2));
  EXPECT_EQ(r.options.encoder.CSI, 1);
  EXPECT_EQ(r.options.encoder.OR, 1);  // after the error: not read
  EXPECT_EQ(r.options.encoder.CE, 0);
  EXPECT_EQ(r.pageFile.pageName, "");
}

TEST(OptionReader, TakesThePageFileNameAmongOptions) {
  const Reading r = ReadCommandLine("/OR- dir\\page.xyz/CE+");
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.pageFile.pageDir, "dir\\");
  EXPECT_EQ(r.pageFile.pageName, "page");
  EXPECT_EQ(r.options.encoder.CE, 1);
}

// A token whose base name is empty names no page; only a token that names
// one makes a further name a syntax error.
TEST(OptionReader, TokenWithAnEmptyBaseNameNamesNoPage) {
  const struct {
    std::string_view commandLine;
    std::string pageDir;
    std::string pageName;
  } cases[] = {
      {".zep p", "", "p"},
      {"sub\\ p", "", "p"},
      {"sub\\ .zep", "", ""},
      {"p /OR+", "", "p"},
  };
  for (const auto& c : cases) {
    const Reading r = ReadCommandLine(c.commandLine);
    EXPECT_TRUE(r.ok) << c.commandLine << ": " << r.console;
    EXPECT_EQ(r.pageFile.pageDir, c.pageDir) << c.commandLine;
    EXPECT_EQ(r.pageFile.pageName, c.pageName) << c.commandLine;
  }
  for (const std::string_view commandLine : {"p .zep", "p sub\\"}) {
    const Reading r = ReadCommandLine(commandLine);
    EXPECT_FALSE(r.ok) << commandLine;
    EXPECT_EQ(r.console, OnCommandLine(SYNTAX, 2)) << commandLine;
  }
}

TEST(OptionReader, ConfigFileIsReadBeforeTheCommandLine) {
  testing::TempDir dir;
  const std::string config = dir.WriteFile("ZEPC.CFG", "/OR- /CSI+\r\n\r\n/MRM /SV=out\n/OR+");
  const Reading r = Read(Params("/CSI- /MGD page"), config);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.console, "");
  ProgramOptions expected;
  expected.encoder.OR = 1;
  expected.encoder.CSI = 0;
  expected.displayOrder = ORDER_LEFT_RIGHT;
  expected.SV = "out\\";
  EXPECT_EQ(Describe(r.options), Describe(expected));
  EXPECT_EQ(r.pageFile.pageName, "page");
}

TEST(OptionReader, ReportsConfigFileErrorsWithLineAndToken) {
  struct Case {
    std::string_view file;
    std::string console;  // empty: no error
  };
  const Case cases[] = {
      // The whole line once, byte for byte.
      {"/OR+\r\n\r\n/CE+ /FOO\r\n/CSI+\r\n",
       "Option inconnu   n\xF8"
       "3  param.n\xF8"
       "2\r\n"},
      // Blank lines count; the token is counted within its line; LF ends a line.
      {"/OR+\n\n/CE+/CSI+/MHB+\n", InConfigFile(MISUSED, 3, 3)},
      // No page-file name in the configuration file.
      {"/OR+ page\r\n", InConfigFile(SYNTAX, 1, 2)},
      // A lone CR does not end a line: it is part of the option's name.
      {"/OR+\r/CE+\r\n", InConfigFile(UNKNOWN, 1, 1)},
      // The end-of-file byte hides what follows it.
      {"/OR+\r\n\x1A/FOO\r\n", ""},
  };
  for (const Case& c : cases) {
    testing::TempDir dir;
    const Reading r = Read({}, dir.WriteFile("ZEPC.CFG", std::string(c.file)));
    EXPECT_EQ(r.ok, c.console.empty()) << c.file;
    EXPECT_EQ(r.console, c.console) << c.file;
  }
}

TEST(OptionReader, CommandLineCountsTokensAfterTheConfigFile) {
  testing::TempDir dir;
  const std::string config = dir.WriteFile("ZEPC.CFG", "/OR+ /CE+\r\n/CSI+\r\n");
  const Reading r = Read(Params("/VE+ /FOO"), config);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.console, OnCommandLine(UNKNOWN, 2));
}

TEST(OptionReader, LongConfigLineIsCut) {
  testing::TempDir dir;
  // 255 characters are read; the rest of the line, an unknown option, is not.
  const std::string line = std::string(251, ' ') + "/OR-" + "/FOO";
  const Reading r = Read({}, dir.WriteFile("ZEPC.CFG", line + "\r\n/CE+\r\n"));
  EXPECT_TRUE(r.ok) << r.console;
  EXPECT_EQ(r.options.encoder.OR, 0);
  EXPECT_EQ(r.options.encoder.CE, 1);
}

}  // namespace
}  // namespace zepc
