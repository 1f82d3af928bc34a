/*
 * Runs test scripts line by line and converts between their byte notation and strings. Run hands
 * each command, with the rest of its line as a stream, to a subclass's Apply, and ParseBytes reads
 * from such a stream. Both parsers append to the caller's string, which after a false result may
 * hold the bytes read before the error.
 */
#include "support/script_text.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/test_paths.h"

namespace zepc::testing {
namespace {

int HexValue(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

bool ParseQuoted(std::istringstream& in, std::string& bytes) {
  in >> std::ws;
  if (in.get() != '"') return false;
  for (int c = in.get(); c != '"'; c = in.get()) {
    if (c == EOF) return false;
    if (c == '\\') {
      const int e = in.get();
      if (e == 'x') {
        // At the end of the input get() gives EOF, which HexValue turns into -1, so a cut-off
        // escape fails too. For \x1B, 1 * 16 + 11 = 27.
        const int high = HexValue(in.get());
        const int low = HexValue(in.get());
        if (high < 0 || low < 0) return false;
        c = high * 16 + low;
      } else if (e == EOF) {
        return false;
      } else {
        // An escaped quote does not end the string: the loop reads the next character into c
        // before it tests for a quote.
        c = e;
      }
    }
    bytes += static_cast<char>(c);
  }
  return true;
}

bool ParseBytes(std::istringstream& in, std::string& bytes) {
  for (in >> std::ws; in.peek() != EOF; in >> std::ws) {
    if (in.peek() == '"') {
      if (!ParseQuoted(in, bytes)) return false;
      continue;
    }
    // The token runs to the next blank, so hex bytes must be set apart: 1B 41 is two bytes, 1B41
    // is refused.
    std::string hex;
    in >> hex;
    if (hex.empty() || hex.size() > 2) return false;
    int value = 0;
    for (char c : hex) {
      const int digit = HexValue(static_cast<unsigned char>(c));
      if (digit < 0) return false;
      value = value * 16 + digit;
    }
    bytes += static_cast<char>(value);
  }
  return true;
}

std::string Printable(const std::string& bytes) {
  std::string text;
  char buffer[8];
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      text += static_cast<char>(c);
    } else {
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      text += buffer;
    }
  }
  return text;
}

std::vector<std::string> ScriptFiles(const std::string& prefix) {
  std::vector<std::string> paths;
  const std::filesystem::path dir = std::filesystem::path(SourceDir()) / "tests/scripts";
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == ".vt")
      paths.push_back(entry.path().string());
  }
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string ScriptTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = std::filesystem::path(info.param).stem().string();
  // googletest wants names of letters, digits and underscores, each unique, so scripts a-b and a_b
  // would clash.
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

void ScriptRunner::Run() {
  std::ifstream file(path_);
  ASSERT_TRUE(file) << "cannot open " << path_;
  std::string line;
  int number = 0;
  while (std::getline(file, line)) {
    ++number;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string command;
    in >> command;
    if (command.empty()) continue;
    // Set before Apply so that its failure messages name this line; during Reset it still carries
    // the previous case's title.
    where_ = path_ + ":" + std::to_string(number) + " (" + title_ + ")";
    if (command == "test") {
      std::getline(in >> std::ws, title_);
      Reset();
      continue;
    }
    if (!Apply(command, in)) ADD_FAILURE() << where_ << ": cannot read: " << line;
  }
}

}  // namespace zepc::testing
