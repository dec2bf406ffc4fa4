/*
 * Walks a descriptor item by item, keeping the global settings in force and adding size times
 * count to the current report id at each input or output item. Push and pop save and restore those
 * settings as a whole. The longest sum in each direction becomes a byte length, and the results
 * are written only after the whole walk has succeeded.
 */
#include "link/usb/hid_report_descriptor.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Item types and tags of the short items that decide report lengths.
constexpr int TYPE_MAIN = 0;
constexpr int TYPE_GLOBAL = 1;
constexpr int MAIN_INPUT = 8;
constexpr int MAIN_OUTPUT = 9;
constexpr int GLOBAL_REPORT_SIZE = 7;
constexpr int GLOBAL_REPORT_ID = 8;
constexpr int GLOBAL_REPORT_COUNT = 9;
constexpr int GLOBAL_PUSH = 10;
constexpr int GLOBAL_POP = 11;
constexpr uint8_t LONG_ITEM = 0xFE;
// Bits beyond this make no report this link could use; it keeps the sums bounded.
constexpr uint64_t MAX_REPORT_BITS = 0x7FFFFFF8ull;

struct TGlobals {
  uint32_t ReportSize = 0;
  uint32_t ReportCount = 0;
  uint32_t ReportId = 0;
};

struct TReportBits {
  uint64_t Input = 0;
  uint64_t Output = 0;
};

uint32_t ItemData(const uint8_t* p, size_t n) {
  uint32_t v = 0;
  // The lowest byte comes first: 0x34, 0x12 gives 0x1234. An item without data gives 0.
  for (size_t i = 0; i < n; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

int ReportLength(uint64_t bits) {
  // Bits are rounded up to bytes and the id byte is added: 512 bits give 64 + 1 = 65, 12 bits give
  // 2 + 1 = 3. The cap keeps the result within int.
  return static_cast<int>((std::min(bits, MAX_REPORT_BITS) + 7) / 8) + 1;
}

}  // namespace

bool GetHidReportLengths(const uint8_t* desc, size_t size, int& inputLength, int& outputLength) {
  TGlobals g;
  std::vector<TGlobals> stack;
  std::map<uint32_t, TReportBits> reports;
  size_t pos = 0;
  while (pos < size) {
    const uint8_t prefix = desc[pos];
    if (prefix == LONG_ITEM) {
      // A long item has a three-byte head whose second byte is the data length. The first test
      // must precede the second, whose unsigned subtraction would otherwise wrap.
      if (size - pos < 3 || size - pos - 3 < desc[pos + 1]) return false;
      pos += 3 + desc[pos + 1];
      continue;
    }
    // The two size bits stand for 0, 1, 2 or 4 data bytes; 3 is the exception.
    const size_t n = (prefix & 3) == 3 ? 4 : (prefix & 3);
    if (size - pos - 1 < n) return false;
    const uint32_t data = ItemData(desc + pos + 1, n);
    const int type = (prefix >> 2) & 3;
    const int tag = prefix >> 4;
    pos += 1 + n;
    if (type == TYPE_GLOBAL) {
      switch (tag) {
        case GLOBAL_REPORT_SIZE: g.ReportSize = data; break;
        case GLOBAL_REPORT_COUNT: g.ReportCount = data; break;
        case GLOBAL_REPORT_ID: g.ReportId = data; break;
        case GLOBAL_PUSH: stack.push_back(g); break;
        case GLOBAL_POP:
          if (stack.empty()) return false;
          g = stack.back();
          stack.pop_back();
          break;
        default: break;
      }
    } else if (type == TYPE_MAIN && (tag == MAIN_INPUT || tag == MAIN_OUTPUT)) {
      // Widened before multiplying, as two 32-bit values can overflow 32 bits. Since sum is capped
      // each time, adding the product still fits 64 bits.
      const uint64_t bits = uint64_t{g.ReportSize} * g.ReportCount;
      uint64_t& sum = tag == MAIN_INPUT ? reports[g.ReportId].Input : reports[g.ReportId].Output;
      sum = std::min(sum + bits, MAX_REPORT_BITS);
    }
  }
  uint64_t input = 0;
  uint64_t output = 0;
  // Ids are separate reports, so their sums are compared, not added: 64 and 128 bits give 128.
  for (const auto& [id, bits] : reports) {
    input = std::max(input, bits.Input);
    output = std::max(output, bits.Output);
  }
  // A direction without any data bits gives 0, not the 1 that the id byte alone would make.
  inputLength = input ? ReportLength(input) : 0;
  outputLength = output ? ReportLength(output) : 0;
  return true;
}
