/*
 * Tests the check that a file holds a JPEG which runs through to its end marker. Byte strings
 * joined from segments form complete pictures, and variants of them are cut or damaged at chosen
 * places. Each is written to a temporary file and checked through its descriptor. Segments have to
 * be stepped over by their length, because one of them contains end marker bytes of its own.
 */
#include "common/pictures/jpeg_end.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

// The left side is taken by value, so a chain of additions grows a copy and leaves the constants
// unchanged.
TBytes operator+(TBytes a, const TBytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The length is stored high byte first and counts its own two bytes but not the marker: a body of
// 6 bytes gives 0x00, 0x08.
TBytes Segment(uint8_t marker, const TBytes& body) {
  const size_t length = body.size() + 2;
  return TBytes{0xFF, marker, static_cast<uint8_t>(length >> 8), static_cast<uint8_t>(length)} +
         body;
}

// These constants are built from one another at start-up, from top to bottom, so each must stay
// below those it uses.
const TBytes kSoi = {0xFF, 0xD8};
const TBytes kEoi = {0xFF, 0xD9};
// A thumbnail inside an application segment carries end markers of its own.
const TBytes kApp1 = Segment(0xE1, TBytes{'E', 'x', 'i', 'f', 0, 0} + kSoi + TBytes{1, 2} + kEoi);
const TBytes kFrame = Segment(0xC0, {8, 0, 16, 0, 16, 1, 1, 0x11, 0});
const TBytes kScanHeader = Segment(0xDA, {1, 1, 0, 0, 63, 0});
// Compressed data with a stuffed 0xFF byte and a restart marker.
const TBytes kScanData = {0x12, 0xFF, 0x00, 0x34, 0xFF, 0xD0, 0x56, 0x78};
const TBytes kHeaders = kSoi + kApp1 + kFrame;
const TBytes kComplete = kHeaders + kScanHeader + kScanData + kEoi;

TBytes Cut(const TBytes& b, size_t size) { return TBytes(b.begin(), b.begin() + size); }

bool EndsComplete(const TBytes& bytes) {
  FILE* f = std::tmpfile();
  if (!f) return false;
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  // The check reads through the descriptor and would not see bytes still held in the stdio buffer.
  // The write leaves the descriptor at the end of the data, so the check has to go to the start
  // itself.
  std::fflush(f);
  const bool complete = JpegEndsComplete(fileno(f));
  std::fclose(f);
  return complete;
}

TEST(JpegEndsComplete, OnlyAJpegThatReachesItsEndMarkerIsComplete) {
  // Between the two scans stands a table segment, so the walk must return from compressed data to
  // stepping by lengths.
  const TBytes progressive = kHeaders + kScanHeader + kScanData + Segment(0xC4, {0, 1, 2, 3}) +
                             kScanHeader + kScanData + kEoi;
  const TBytes filled = kHeaders + TBytes{0xFF, 0xFF} + kScanHeader + kScanData + kEoi;
  // Two rows carry impossible lengths: 0x1000 claims 4096 bytes in a file of 8, and 1 does not
  // even cover the length field.
  struct Case {
    const char* name;
    TBytes bytes;
    bool complete;
  } cases[] = {
      {"complete", kComplete, true},
      {"data after the end marker", kComplete + TBytes{0, 0, 0, 0x18, 'f', 't', 'y', 'p'}, true},
      {"two scans", progressive, true},
      {"fill bytes before a marker", filled, true},
      {"cut in the compressed data", Cut(kComplete, kComplete.size() - 3), false},
      {"cut before the end marker", Cut(kComplete, kComplete.size() - 2), false},
      {"cut after the thumbnail's end marker", Cut(kHeaders, kSoi.size() + kApp1.size() - 1),
       false},
      {"cut in a segment length", Cut(kHeaders, kHeaders.size() - kFrame.size() + 3), false},
      {"segment longer than the file", kSoi + TBytes{0xFF, 0xE0, 0x10, 0} + kEoi, false},
      {"segment length below two", kSoi + TBytes{0xFF, 0xE0, 0, 1} + kEoi, false},
      {"no marker after a segment", kSoi + kFrame + TBytes{0x12} + kEoi, false},
      {"start marker only", kSoi, false},
      {"empty", {}, false},
      {"no JPEG", {'G', 'I', 'F', '8', '9', 'a'}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(EndsComplete(c.bytes), c.complete) << c.name;
}

}  // namespace
