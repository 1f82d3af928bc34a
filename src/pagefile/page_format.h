// The page file format (".ZEP"): its constants, for the reader and for
// anything that writes page files (the tests' builder).
//
// Every 16-bit number is little-endian (low byte first). The file is read
// strictly forwards; "skip n" moves the read position n bytes on, and may move
// it beyond the end of the file.
//
//   file        := signature[4] byte4[1] L:word preamble[L] chunk*
//   signature   := PAGE_SIGNATURE | PAGE_SIGNATURE_ALT
//   byte4       := any byte, read and ignored
//   preamble    := L bytes, skipped
//   chunk       := type[1] length:word body
//
// The chunks run up to the end of the file, in any order and any number of
// times; each one overwrites what it describes, and none is required.
//
//   type CHUNK_SCREEN (1)      screen body; the length word is ignored, the
//                              body delimits itself
//   type CHUNK_HEADER (3)      the 18 header bytes, copied in order
//   type CHUNK_CHAIN_LIST (4)  stored string: the chain list
//   type CHUNK_PREFIX (5)      stored string: the literal sent before the page
//   type CHUNK_SUFFIX (6)      stored string: the literal sent after the page
//   any other type (also 2)    skipped: length bytes
//
// Types 3 to 6 fill a fixed field (18 bytes for the header, 256 for a string):
// the first min(length, field size) body bytes go to the start of the field,
// the rest of the body is skipped, and field bytes the body does not reach
// keep the defaults set before the chunks are read.
//
//   stored string := n[1] chars[n]          (n = 0..255; length word 1 + n)
//
//   screen body   := count[1] subchunk{count}
//   subchunk      := subType[1] subLength:word subBody
//   SCREEN_RAW (0)          960 cells of 3 bytes (character, Attr low,
//                           Attr high): always 2880 bytes, subLength ignored
//   SCREEN_EMPTY_RUNS (1)   entries, subLength bytes (see below)
//   SCREEN_REPEAT_RUNS (2)  entries, subLength bytes
//   any other subType       skipped: subLength bytes
//
//   entry := RUN_EMPTY n[1]                 n cells set to EMPTY_PAGE_CELL
//          | RUN_REPEAT n[1]                (sub-type 2 only) n copies of the
//                                           previous cell
//          | ch[1] attr:word                one cell (ch not RUN_EMPTY, and in
//                                           sub-type 2 not RUN_REPEAT)
//
// Entries fill cells 0, 1, 2, ... (index 40 * page row + column) until cell 960
// or until the entries used reach subLength; the rest of the sub-body is then
// skipped, and the cells not reached become EMPTY_PAGE_CELL. A run never goes
// past cell 959. In sub-type 2 the previous cell starts as EMPTY_PAGE_CELL,
// becomes each literal cell, and becomes EMPTY_PAGE_CELL after an empty run.
#pragma once

#include <cstdint>

#include "screen/cell.h"

namespace zepc {

constexpr int PAGE_SIGNATURE_SIZE = 4;
constexpr std::uint8_t PAGE_SIGNATURE[PAGE_SIGNATURE_SIZE] = {'z', 'e', 'p', 0x1A};
constexpr std::uint8_t PAGE_SIGNATURE_ALT[PAGE_SIGNATURE_SIZE] = {0x10, 0x06, 0x42, 0x09};

// Chunk types.
constexpr std::uint8_t CHUNK_SCREEN = 1;
constexpr std::uint8_t CHUNK_HEADER = 3;
constexpr std::uint8_t CHUNK_CHAIN_LIST = 4;
constexpr std::uint8_t CHUNK_PREFIX = 5;
constexpr std::uint8_t CHUNK_SUFFIX = 6;

// Screen sub-chunk types.
constexpr std::uint8_t SCREEN_RAW = 0;
constexpr std::uint8_t SCREEN_EMPTY_RUNS = 1;
constexpr std::uint8_t SCREEN_REPEAT_RUNS = 2;

// First bytes of the run entries in sub-types 1 and 2.
constexpr std::uint8_t RUN_EMPTY = 1;
constexpr std::uint8_t RUN_REPEAT = 2;

// Field sizes.
constexpr int PAGE_HEADER_SIZE = 18;
constexpr int PAGE_STRING_SIZE = 256;  // length byte and up to 255 characters
constexpr int PAGE_CELL_BYTES = 3;
constexpr int SCREEN_RAW_BYTES = 960 * PAGE_CELL_BYTES;

// The error numbers of the page file besides the file services' own.
constexpr int ERR_EMPTY_NAME = 190;  // no file name given
constexpr int ERR_NOT_A_PAGE = 191;  // neither signature

// The header before any header chunk: clear the screen, OR on, empty cells
// are not spaces, final attributes 0x0207.
constexpr std::uint8_t PAGE_DEFAULT_HEADER[PAGE_HEADER_SIZE] = {0x00, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                                0x01, 0x00, 0x01, 0x00, 0x00, 0x00,
                                                                0x07, 0x02, 0x00, 0x00, 0x00, 0x00};

// A position the page does not draw: its 3 bytes are all zero.
constexpr Cell EMPTY_PAGE_CELL = {CHAR_EMPTY, 0x0000};

}  // namespace zepc
