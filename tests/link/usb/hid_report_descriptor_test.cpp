/*
 * Checks how input and output report lengths are worked out from the raw bytes of a HID report
 * descriptor. Descriptors are glued together from short byte runs, so a case differs from its
 * neighbours in one piece only. A length is the longest report of its direction in whole bytes
 * plus one for the report id, and 0 when the direction has no report. Malformed input has to be
 * refused without touching the results.
 */
#include "link/usb/hid_report_descriptor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using TBytes = std::vector<uint8_t>;

TBytes Cat(std::initializer_list<TBytes> parts) {
  TBytes out;
  for (const TBytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

const TBytes HEAD = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00};
const TBytes BYTES_64 = {0x75, 0x08, 0x95, 0x40};
const TBytes INPUT = {0x09, 0x01, 0x81, 0x02};
const TBytes OUTPUT = {0x09, 0x01, 0x91, 0x02};
const TBytes FEATURE = {0x09, 0x01, 0xB1, 0x02};
const TBytes END = {0xC0};

struct TLengths {
  bool Ok;
  int In;
  int Out;
};

TLengths Parse(const TBytes& d) {
  // No length is negative, so a -7 that survives the call shows that the parser did not write to
  // that result.
  TLengths r{false, -7, -7};
  r.Ok = GetHidReportLengths(d.data(), d.size(), r.In, r.Out);
  return r;
}

}  // namespace

TEST(HidReportDescriptor, LengthsOfWellFormedDescriptors) {
  // With 64 fields of 8 bits a report has 64 bytes, and the id makes 65. In the adding-up case the
  // input is 3 + 5 = 8 bits, so 1 + 1 = 2, and the 4 output bits round up to the same. In the push
  // case the size is 16 bits for the input only, so 128 + 1 = 129, and the pop brings back 8 bits
  // for the output.
  struct {
    const char* Name;
    TBytes Desc;
    int In;
    int Out;
  } cases[] = {
      {"64-byte reports both ways", Cat({HEAD, BYTES_64, INPUT, OUTPUT, END}), 65, 65},
      {"feature reports do not count",
       Cat({HEAD, BYTES_64, INPUT, OUTPUT, {0x95, 0x80}, FEATURE, END}), 65, 65},
      {"32-byte reports", Cat({HEAD, {0x75, 0x08, 0x95, 0x20}, INPUT, OUTPUT, END}), 33, 33},
      {"input only", Cat({HEAD, BYTES_64, INPUT, END}), 65, 0},
      {"empty", {}, 0, 0},
      {"items add up; bits round up to bytes",
       Cat({HEAD, {0x75, 0x01, 0x95, 0x03}, INPUT, {0x75, 0x05, 0x95, 0x01}, INPUT,
            {0x75, 0x01, 0x95, 0x04}, OUTPUT, END}),
       2, 2},
      {"numbered reports: the longest counts",
       Cat({HEAD, {0x85, 0x01, 0x75, 0x08, 0x95, 0x3F}, INPUT, {0x85, 0x02, 0x95, 0x10}, INPUT,
            OUTPUT, END}),
       64, 17},
      {"push and pop restore the globals",
       Cat({HEAD, BYTES_64, {0xA4, 0x75, 0x10}, INPUT, {0xB4}, OUTPUT, END}), 129, 65},
      {"four-byte item data", Cat({HEAD, {0x75, 0x08, 0x97, 0x40, 0x00, 0x00, 0x00}, INPUT, END}),
       65, 0},
      {"long items are skipped",
       Cat({HEAD, BYTES_64, {0xFE, 0x02, 0x10, 0x81, 0x02}, INPUT, OUTPUT, END}), 65, 65},
  };
  for (const auto& c : cases) {
    const TLengths r = Parse(c.Desc);
    EXPECT_TRUE(r.Ok) << c.Name;
    EXPECT_EQ(r.In, c.In) << c.Name;
    EXPECT_EQ(r.Out, c.Out) << c.Name;
  }
}

TEST(HidReportDescriptor, MalformedDescriptorsAreRefusedAndLeaveTheLengths) {
  const TBytes good = Cat({HEAD, BYTES_64, INPUT, OUTPUT, END});
  // Every cut inside an item: the item's data runs past the end.
  for (size_t cut : {size_t{1}, size_t{2}, size_t{10}, size_t{11}, HEAD.size() + 1}) {
    // The items of HEAD start at 0, 3, 5, 7 and 9: cuts 1 and 2 fall in the first, 10 and 11 in
    // the last, and 13 leaves the 0x75 prefix without its data byte.
    const TBytes d(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(cut));
    const TLengths r = Parse(d);
    EXPECT_FALSE(r.Ok) << cut;
    EXPECT_EQ(r.In, -7);
    EXPECT_EQ(r.Out, -7);
  }
  struct {
    const char* Name;
    TBytes Desc;
  } cases[] = {
      {"pop without push", Cat({HEAD, {0xB4}, BYTES_64, INPUT, END})},
      {"long item shorter than it says", Cat({HEAD, {0xFE, 0x05, 0x10, 0x01}})},
      {"long item header cut", {0xFE, 0x01}},
      {"four-byte item cut", {0x97, 0x40, 0x00}},
  };
  for (const auto& c : cases) EXPECT_FALSE(Parse(c.Desc).Ok) << c.Name;
}

TEST(HidReportDescriptor, HugeCountsStayBounded) {
  // Size and count are both 0xFFFFFFFF, and three such products together no longer fit in 64 bits.
  // A sum that wrapped to a small or negative length would fail the check below.
  const TBytes d = Cat({HEAD, {0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF},
                        INPUT, INPUT, INPUT, END});
  const TLengths r = Parse(d);
  ASSERT_TRUE(r.Ok);
  EXPECT_GT(r.In, 65);
  EXPECT_EQ(r.Out, 0);
}
