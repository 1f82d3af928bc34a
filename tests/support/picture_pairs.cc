/*
 * Defines two tables of Videotex stream pairs, each with the verdict expected on it. Literals are
 * split where a hex escape precedes a character that is itself a hex digit: "\x0cab" would be read
 * as one escape.
 */
#include "support/picture_pairs.h"

namespace zepc::testing {

// In the second pair 0x12 0x67 repeats the space 0x67 - 0x40 = 39 times, making 40 blanks, the
// full row that CAN clears.
const std::vector<PicturePair> PICTURE_PAIRS = {
    {"the same text by other moves",
     "\x0c"
     "ab",
     "\x0c"
     "a\x1f\x41\x42"
     "b",
     true},
    {"blue blanks by CAN or by spaces", "\x0c\x0e\x1bT\x18", "\x0c\x0e\x1bT \x12\x67", true},
    {"one letter else",
     "\x0c"
     "ab",
     "\x0c"
     "ac",
     false},
};

// Row and column follow 0x1f, each plus 0x40: 0x45 0x68 is row 5, column 40, which the pair's name
// counts from zero as 39.
const std::vector<PicturePair> PIXEL_PASS_PAIRS = {
    {"a double-width X on the status row, red against white", "\x1f\x40\x41\x1bN\x1b\x41X\x0a",
     "\x1f\x40\x41\x1bNX\x0a", false},
    {"a double-height A on row 5, flashing against steady",
     "\x0c\x1f\x45\x41\x1bH\x1bM"
     "A",
     "\x0c\x1f\x45\x41\x1bM"
     "A",
     false},
    {"a double-height A on row 5, concealed against shown",
     "\x0c\x1f\x45\x41\x1bX \x1bM"
     "A",
     "\x0c\x1f\x45\x41 \x1bM"
     "A",
     false},
    {"double-height A against B, both flashing: the shown phase only",
     "\x0c\x1f\x45\x41\x1bH\x1bM"
     "A",
     "\x0c\x1f\x45\x41\x1bH\x1bM"
     "B",
     false},
    {"double-height A against B, both concealed: revealed only",
     "\x0c\x1f\x45\x41\x1bX \x1bM"
     "A",
     "\x0c\x1f\x45\x41\x1bX \x1bM"
     "B",
     false},
    {"a double-height X in column 39, red against white", "\x0c\x1f\x45\x68\x1bM\x1b\x41X",
     "\x0c\x1f\x45\x68\x1bMX", false},
    // A double-height B written over by a normal space leaves its upper half,
    // which the viewer draws as a blank and a terminal keeps as half a B.
    {"an orphan half against a double-height space of the same colours",
     "\x0c\x1f\x45\x44\x1bM"
     "B\x08\x1bL ",
     "\x0c\x1f\x45\x44\x1bM ", false},
};

}  // namespace zepc::testing
