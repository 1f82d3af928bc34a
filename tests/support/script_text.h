// The byte notation of the test scripts: quoted strings with \xNN, \\ and \"
// escapes, and bare hex bytes.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace zepc::testing {

// Reads one quoted string; false on bad syntax.
bool ParseQuoted(std::istringstream& in, std::string& bytes);

// Reads quoted strings and hex bytes up to the end of the line, concatenated;
// false on bad syntax.
bool ParseBytes(std::istringstream& in, std::string& bytes);

// The bytes as a script would write them, for messages: printable ASCII as
// it is, everything else as \xNN.
std::string Printable(const std::string& bytes);

// The scripts tests/scripts/<prefix>*.vt, sorted by name.
std::vector<std::string> ScriptFiles(const std::string& prefix);

// A script's test name: its file name without extension, with every character
// but letters and digits turned into '_'.
std::string ScriptTestName(const ::testing::TestParamInfo<std::string>& info);

// Reads a script of titled cases, one command a line ('#' starts a comment
// line). "test <title>" starts a case and calls Reset; every other line goes
// to Apply, whose false result is reported as a line that cannot be read.
class ScriptRunner {
 public:
  explicit ScriptRunner(std::string path) : path_(std::move(path)) {}
  virtual ~ScriptRunner() = default;

  void Run();

 protected:
  virtual void Reset() = 0;
  virtual bool Apply(const std::string& command, std::istringstream& in) = 0;
  // The script's file, line and case, for failure messages.
  const std::string& Where() const { return where_; }

 private:
  std::string path_;
  std::string title_;
  std::string where_;
};

}  // namespace zepc::testing
