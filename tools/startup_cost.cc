// Measures the CPU time (user + system) of whole runs of several commands,
// started alternately so that the machine's load falls on all of them alike,
// and prints each command's median and the ratios of the medians to the first
// two commands.
//
//   startup_cost RUNS COMMAND... (each COMMAND one shell-free argument string,
//   split at spaces)
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

std::vector<std::string> SplitWords(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;)
    words.push_back(word);
  return words;
}

// CPU seconds used by one run of the command, or a negative value when it
// could not be started.
double RunOnce(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  for (const std::string& word : words)
    argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
  pid_t pid;
  const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status;
  rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return -1;
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: startup_cost RUNS COMMAND...\n");
    return 2;
  }
  const int runs = std::atoi(argv[1]);
  if (runs <= 0) {
    std::fprintf(stderr, "startup_cost: RUNS must be a positive number\n");
    return 2;
  }
  std::vector<std::vector<std::string>> commands;
  for (int i = 2; i < argc; ++i)
    commands.push_back(SplitWords(argv[i]));
  std::vector<std::vector<double>> times(commands.size());
  for (int run = 0; run < runs; ++run) {
    for (std::size_t c = 0; c < commands.size(); ++c) {
      const double t = RunOnce(commands[c]);
      if (t < 0) {
        std::fprintf(stderr, "startup_cost: cannot run %s\n", argv[c + 2]);
        return 1;
      }
      times[c].push_back(t);
    }
  }
  std::vector<double> medians;
  for (const auto& t : times)
    medians.push_back(Median(t));
  std::printf("%-40s %12s %10s %10s\n", "command", "median µs", "/ first", "/ second");
  for (std::size_t c = 0; c < commands.size(); ++c) {
    std::printf("%-40s %12.1f %10.2f %10.2f\n", argv[c + 2], medians[c] * 1e6,
                medians[c] / medians[0], medians.size() > 1 ? medians[c] / medians[1] : 1.0);
  }
  return 0;
}
