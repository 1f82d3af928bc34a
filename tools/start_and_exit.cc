// A program that only starts and exits: the yardstick for the time a run of
// zepc takes (see the README).
int main() {
  return 0;
}
