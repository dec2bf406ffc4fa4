#include "sim/wire_transcript.h"

#include <algorithm>
#include <cstdint>

#include "common/math/checksums.h"
#include "document/seams/edge_scan_services.h"
#include "document/seams/input_contour_services.h"
#include "link/wire/mx_codes.h"
#include "link/wire/mx_names.h"
#include "link/wire/mx_state.h"
#include "link/wire/work_loop_data.h"
#include "sim/wire_block_names.h"

namespace {

constexpr size_t kBytesPerLine = 16;
// A block this short goes on the line of its name.
constexpr size_t kShortBlock = 8;
constexpr const char* kIndent = "  ";
constexpr const char* kHexIndent = "              ";
constexpr const char* kRepeated = "  ... repeated while the controller works\n";

const char* const kLegend[] = {
    "Each group is one exchange: the PC's command, then every block that followed it, in order.",
    "PC -> MX: the program sent it; MX -> PC: the controller sent it. Bytes are hexadecimal,",
    "the block's CRC-8 last; an acknowledgement has none. The date word of a command block and",
    "that block's CRC change from day to day and are written \"..\". A poll the controller answers",
    "alike while it works is written once, followed by \"... repeated while the controller works\".",
};

// Hexadecimal of one byte, or ".." where the byte is not held fixed.
std::string HexByte(uint8_t b, bool masked) {
  static const char kHex[] = "0123456789ABCDEF";
  if (masked) return "..";
  return {kHex[b >> 4], kHex[b & 0xF]};
}

std::string Marks(const TSimWireItem& item) {
  std::string out;
  if (!item.Complete) out += " (cut short)";
  if (!item.CrcOk) out += " (bad CRC)";
  return out;
}

void WriteBlock(std::string& out, const TSimWireItem& item, const TWireBlockName& name) {
  out += kIndent;
  out += item.FromPc ? "PC -> MX  " : "MX -> PC  ";
  out += name.Name;
  const auto masked = [&name](size_t i) {
    return name.DateOffset >= 0 && (i == static_cast<size_t>(name.DateOffset) ||
                                    i == static_cast<size_t>(name.DateOffset) + 1);
  };
  std::string crc;
  // The record keeps whether the CRC matched, not the byte that came: a wrong one is only marked.
  if (!item.Bare && item.Complete && item.CrcOk) {
    const bool dated = name.DateOffset >= 0 && item.Data.size() > static_cast<size_t>(name.DateOffset);
    crc = " (crc " + HexByte(GetCrc8(item.Data.data(), item.Data.size()), dated) + ")";
  }
  const bool isShort = item.Data.size() <= kShortBlock;
  if (isShort) {
    out += ":";
  } else {
    out += " (" + std::to_string(item.Data.size()) + " bytes)\n";
    out += kHexIndent;
  }
  for (size_t i = 0; i < item.Data.size(); ++i) {
    if (isShort || i % kBytesPerLine != 0) {
      out += (!isShort && i % kBytesPerLine == kBytesPerLine / 2) ? "  " : " ";
    } else if (i != 0) {
      out += "\n";
      out += kHexIndent;
    }
    out += HexByte(item.Data[i], masked(i));
  }
  out += crc + Marks(item) + "\n";
}

// A work state that reports an input-contour event (add, delete, clear in its detail word),
// which the operator's key made once.
bool IsIContEvent(const TSimExchange& ex) {
  if (ex.Items.size() < 3 || ex.Items[2].Data.size() != MX_STATE_SIZE) return false;
  const uint16_t detail = DecodeMxState(ex.Items[2].Data.data()).Detail;
  return detail >= ICONT_EV_ADD && detail <= ICONT_EV_CLEAR;
}

// A poll: the controller answers the same while it works, as often as the program asks.
bool IsPoll(const TSimExchange& ex) {
  if (ex.Cmd != CMD_PC_GET || ex.Items.size() < 2 || ex.Items[1].Data.size() != 1) return false;
  const int state = ex.Items[1].Data[0];
  if (state == HS_BUSY) return true;
  // An edge-scan point or an input-contour key is news, not the answer of a poll.
  if (state == HS_WORK)
    return !IsIContEvent(ex) &&
           std::none_of(ex.Items.begin() + 2, ex.Items.end(), [](const TSimWireItem& item) {
             return !item.FromPc && item.Data.size() == static_cast<size_t>(ESCAN_POINT_SIZE);
           });
  // A data request answered with ACT_NULL and its acknowledgement, nothing more.
  return state == HS_WAIT && ex.Items.size() == 5 && ex.Items[3].Data == std::vector<uint8_t>{ACT_NULL};
}

bool SameOnTheWire(const TSimExchange& a, const TSimExchange& b) {
  return a.Cmd == b.Cmd && a.Items == b.Items;
}

}  // namespace

std::string WireTranscript(const std::vector<std::string>& heading,
                           const std::vector<TSimExchange>& exchanges) {
  std::string out;
  for (const std::string& line : heading) out += "# " + line + "\n";
  out += "#\n";
  for (const char* line : kLegend) out += std::string("# ") + line + "\n";
  TWireBlockNamer namer;
  int number = 0;
  for (size_t i = 0; i < exchanges.size(); ++i) {
    const TSimExchange& ex = exchanges[i];
    // Every exchange goes through the namer: it follows the command the controller runs.
    const std::vector<TWireBlockName> names = namer.Name(ex);
    out += "\n#" + std::to_string(++number) + " " + GetPcCmdName(ex.Cmd) + "\n";
    for (size_t k = 0; k < ex.Items.size(); ++k) WriteBlock(out, ex.Items[k], names[k]);
    if (!IsPoll(ex)) continue;
    while (i + 1 < exchanges.size() && SameOnTheWire(exchanges[i + 1], ex)) namer.Name(exchanges[++i]);
    out += kRepeated;
  }
  return out;
}
