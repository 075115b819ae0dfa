// The student's conclusions in the laboratory file: a block after the last
// analysis record, which readers that follow only the counts never reach.
//
//   offset  size  content
//   0       4     magic "VKCN" (56 4B 43 4E)
//   4       4     version, uint32 little-endian: 1
//   8       4     L, the content's length in bytes, uint32 little-endian
//   12      L     content: UTF-8 text, below
//   12 + L  4     CRC-32 (IEEE 802.3, as zlib and PNG compute it) of bytes
//                 0 .. 12 + L − 1, uint32 little-endian
//
// The block ends the file: the file is 148 + 36 N + 40 M + 16 + L bytes.
// L is at most kConclusionsContentLimit.
//
// Content, version 1: lines "key=value", each ended by a line feed, each key
// at most once, in any order; a key this version does not know is skipped,
// so that a later writer may add one without a new version. Numbers are
// written as std::to_chars writes a double (shortest form that reads back,
// "." as the decimal point) and must be whole values of that form, finite
// and within their ConclusionRange (conclusions.h). Texts escape "\" as
// "\\", a line feed as "\n" and a carriage return as "\r". Keys:
//   name               the student's name (text)
//   vmax-ph            optimum | plateau-above | plateau-below | flat
//   vmax-ph-at         the pH of that optimum or plateau (not with flat)
//   vmax-over-km-ph    pH optimum of Vmax/Km
//   pka1, pka2         a pKa
//   pka1-on, pka2-on   km | vmax (only with its pKa)
//   kinetic-ph         the pH of the Km and Vmax below (all of which need it)
//   km, km-pm          Km and its ± limit, mM (km-pm only with km)
//   vmax, vmax-pm      Vmax and its ± limit, µmol/min
//   kinetic-analysis   the kinetic analysis they were taken from (integer)
//   inhibition         competitive | uncompetitive | non-competitive | mixed
//   ki, ki-prime       Ki and Ki′, mM
//   precision          sd | cv
//   precision-value    the SD (µmol/min) or CV (%) (needs precision)
//   precision-v0       the V₀ it is stated at, µmol/min (needs precision)
//   text               the free text
// A text is at most kStudentNameUnits or kConclusionTextUnits UTF-16 units.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "lab/conclusions.h"

namespace vornak {

constexpr uint8_t kConclusionsMagic[4] = {'V', 'K', 'C', 'N'};
constexpr uint32_t kConclusionsVersion = 1;
constexpr std::size_t kConclusionsHeadBytes = 12; // magic, version, length
constexpr std::size_t kConclusionsCrcBytes = 4;
// Far above what the longest answers take (the two texts at three bytes a
// unit are some 12.3 KB), and small enough to read whole without a thought.
constexpr std::size_t kConclusionsContentLimit = 64 * 1024;
constexpr std::size_t kConclusionsBlockLimit =
    kConclusionsHeadBytes + kConclusionsContentLimit + kConclusionsCrcBytes;
// The magic and the version: all a reader needs to tell a newer writer's
// block, whose layout past them is that writer's own.
constexpr std::size_t kConclusionsVersionEnd = 8;
// The most bytes after the analyses that a load reads, and a save keeps as
// they were when they cannot be read: a newer writer's block may be longer
// than ours. Past this they are not read at all (TooLong) and not kept.
constexpr std::size_t kUnreadConclusionsLimit = std::size_t{16} << 20;

// The block for these conclusions; none (empty) when nothing is given.
std::vector<uint8_t> EncodeConclusionsBlock(const Conclusions& conclusions);

// Why the bytes after the analyses are not a sound block. None: a block
// was read (or there were no bytes at all: no conclusions).
enum class ConclusionsError {
    None,
    WrongLength,    // shorter than a block, no magic, or L disagrees with the size
    TooLong,        // L or the bytes past the analyses beyond the limit
    UnknownVersion, // version 0, which no writer has used
    NewerVersion,   // a later version than this reader's: not damaged, unread
    BadCrc,
    BadUtf8,
    BadContent, // a line, key, word or number not of the form above
};

// "wrong-length", "too-long", "unknown-version", "newer-version", "bad-crc",
// "bad-utf8", "bad-content"; nullptr for None.
const char* ConclusionsErrorName(ConclusionsError error);

// Decodes the bytes that follow the last analysis record. Every byte is
// untrusted. `out` is set only on success; no bytes leave it empty.
ConclusionsError DecodeConclusionsBlock(const uint8_t* data, std::size_t size, Conclusions& out);

// The content lines alone, and their parser (BadUtf8, TooLong for a text
// over its limit, BadContent, or None with `out` set). The writer leaves out
// an answer whose number is not finite or outside its range and cuts a text
// to its limit, so that what it writes always reads back.
std::string ConclusionsContent(const Conclusions& conclusions);
ConclusionsError ParseConclusionsContent(std::string_view content, Conclusions& out);

// CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF); "123456789" gives 0xCBF43926.
uint32_t Crc32(const uint8_t* data, std::size_t size);

} // namespace vornak
