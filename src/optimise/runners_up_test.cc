/*
 * Checks the size limit, order, duplicates and cap on streams of one repeated letter.
 */
#include "optimise/runners_up.h"

#include <gtest/gtest.h>

namespace zepc {
namespace {

TEST(RunnersUp, TheFewShortestWithinAFewPercentOfTheWinner) {
  const std::string winner(100, 'w');
  const std::string near(102, 'a');
  const std::string nearer(101, 'b');
  const std::string far(103, 'c');
  // As long as nearer: the stable sort keeps their input order, so nearer comes first.
  const std::string alsoNear(101, 'd');
  // Ties with near at 102 bytes but follows it in the input, so the cap drops it.
  const std::string lastNear(102, 'e');
  struct Case {
    const char* title;
    std::vector<std::string> accepted;
    std::vector<std::string> expected;
  } cases[] = {
      {"the winner itself is left out", {winner, winner}, {}},
      {"within two percent, shortest first", {near, far, nearer}, {nearer, near}},
      {"one of equal streams", {near, near}, {near}},
      {"at most three, the shortest", {near, lastNear, nearer, alsoNear}, {nearer, alsoNear, near}},
      {"none", {}, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RunnersUp(c.accepted, winner), c.expected) << c.title;
}

}  // namespace
}  // namespace zepc
