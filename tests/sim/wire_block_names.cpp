/*
 * Names the blocks of a recorded exchange by walking them in protocol order, passing over the
 * acknowledgements. Each step takes the next block for what the command, the state byte and the
 * blocks before it call for, and decodes values only when the size fits. The data and work
 * exchanges have helpers of their own, which share the walk and its position. Blocks no step
 * reached are named by their sender at the end. The machine command and the edge-scan flag outlive
 * a call, because later exchanges are read by them.
 */
#include "sim/wire_block_names.h"

#include <cinttypes>
#include <cstdio>

#include "common/files/le_bytes.h"
#include "document/seams/edge_scan_services.h"
#include "link/wire/log_flag_names.h"
#include "link/wire/mx_cmd_block.h"
#include "link/wire/mx_names.h"
#include "link/wire/work_loop_data.h"
#include "sim/sim_frames.h"

namespace {

// Where the date word sits in a command block.
constexpr int kBlockDateOffset = 8;
constexpr size_t kToneTableSize = 512;
constexpr size_t kWordSize = 4;

// The Bare test keeps an ordinary one-byte block, such as an action code, from passing as an
// acknowledgement when its value happens to equal SIM_ACK.
bool IsAck(const TSimWireItem& item) {
  return item.Bare && item.Data.size() == 1 && item.Data[0] == SIM_ACK;
}

// Eight digits with leading zeros, so 0x800 becomes "0x00000800". That is ten characters and the
// terminator, which fit the buffer.
std::string Hex32(uint32_t v) {
  char s[16];
  std::snprintf(s, sizeof s, "0x%08" PRIX32, v);
  return s;
}

// The names of a flag table's set bits, without their leading blank; "none" when none is set.
std::string Flags(uint32_t flags, int table, int bits) {
  std::string names;
  FormatFlagNames(names, flags, table, bits);
  return names.empty() ? "none" : names.substr(1);
}

// The record may start inside a larger block, at the offset given. A block too short to hold it
// from there gets the bare name, and an error or detail of 0 is left out.
std::string StateRecord(const std::string& what, const TSimWireItem& item, size_t at = 0) {
  if (item.Data.size() < at + MX_STATE_SIZE) return what;
  const TMxState s = DecodeMxState(item.Data.data() + at);
  std::string out = what + ": x " + std::to_string(s.X) + ", y " + std::to_string(s.Y) + ", z " +
                    std::to_string(s.Z);
  if (s.Err != 0) out += std::string(", error ") + GetOeName(s.Err);
  if (s.Detail != 0) out += ", detail " + std::to_string(s.Detail);
  return out;
}

// The blocks of one exchange handed out in order, the acknowledgements named on their own.
class TBlockWalk {
 public:
  // There is one name for each item from the start, so names and items share an index. The walk
  // keeps a reference, so the exchange must outlive it.
  explicit TBlockWalk(const TSimExchange& ex) : Ex(ex), Names(ex.Items.size()) {
    for (size_t i = 0; i < Ex.Items.size(); ++i)
      if (IsAck(Ex.Items[i])) Names[i].Name = "ack";
  }
  // The next block that is no acknowledgement; null when none is left.
  const TSimWireItem* Peek() {
    while (Pos < Ex.Items.size() && IsAck(Ex.Items[Pos])) ++Pos;
    // Only acknowledgements have been passed, so peeking again gives the same block until Next
    // names it.
    return Pos < Ex.Items.size() ? &Ex.Items[Pos] : nullptr;
  }
  // Names the next block; null when none is left.
  const TSimWireItem* Next(std::string name, int dateOffset = -1) {
    // When no block is left the name is dropped, so callers can name a fixed sequence without
    // checking whether the exchange was cut short. The block returned lets them read a count from
    // it.
    const TSimWireItem* item = Peek();
    if (item) Names[Pos++] = {std::move(name), dateOffset};
    return item;
  }
  // What the exchange holds beyond the blocks named is named by its sender alone.
  std::vector<TWireBlockName> Finish() {
    // An empty name marks a block that no step reached.
    for (size_t i = 0; i < Names.size(); ++i)
      if (Names[i].Name.empty())
        Names[i].Name = Ex.Items[i].FromPc ? "block from the PC" : "block from the controller";
    return Names;
  }

 private:
  const TSimExchange& Ex;
  std::vector<TWireBlockName> Names;
  size_t Pos = 0;
};

std::string ActionData(const TSimWireItem& item, uint8_t act) {
  if (item.Data.size() != ACT_DATA_SIZE) return "action data";
  const TActData d = DecodeActData(item.Data.data());
  std::string out = "action data: frame " + std::to_string(d.Frame) + ", x " + std::to_string(d.X) +
                    ", y " + std::to_string(d.Y);
  // A line is described by its row length and Z value count, any other action by its z.
  if (act == ACT_LINE) {
    out += ", " + std::to_string(d.RowBytes()) + " row bytes";
    if (d.PrescanCount() != 0) out += ", " + std::to_string(d.PrescanCount()) + " Z values";
  } else {
    out += ", z " + std::to_string(d.Z);
  }
  return out + ", flags " + Flags(d.Flags, FLAG_NAMES_AF, AF_NAMED_BITS);
}

std::string VectorBlock(const TSimWireItem& item) {
  if (item.Data.size() != ACT_VEC_SIZE) return "vector block";
  const TActVec v = DecodeActVec(item.Data.data());
  // The flags byte carries the action flags from AF_RESUME to AF_VECLAST.
  constexpr int kVecFlagBits = 5;
  return "vector block: from entry " + std::to_string(v.StartFrame) + ", " +
         std::to_string(v.NVec) + (v.NVec == 1 ? " entry" : " entries") + ", flags " +
         Flags(v.Flags, FLAG_NAMES_AF, kVecFlagBits);
}

// The data exchange of a controller that waits for data: its request and the PC's action.
void NameWait(TBlockWalk& walk, int mcmd) {
  // A missing block ends the naming here, and the names given so far stay.
  const TSimWireItem* request = walk.Peek();
  if (!request) return;
  if (request->Data.size() == WAIT_REQUEST_SIZE) {
    const TWaitRequest r = DecodeWaitRequest(request->Data.data());
    walk.Next("data request: last frame " + std::to_string(r.WFrameCur) + ", request " +
              Hex32(static_cast<uint32_t>(r.Request)));
  } else {
    walk.Next("data request");
  }
  const TSimWireItem* code = walk.Peek();
  // Without a one-byte code the rest can't be told apart, so it is left to Finish.
  if (!code || code->Data.size() != 1) return;
  const uint8_t act = code->Data[0];
  walk.Next(std::string("action ") + GetActName(act));
  // Stays at its defaults when the action has no data block or one of the wrong size, and then the
  // data announces no further blocks.
  TActData data;
  // ACT_NULL ends with its code, and ACT_VEC brings a block of another layout, handled in the
  // switch.
  if (act != ACT_NULL && act != ACT_VEC) {
    const TSimWireItem* item = walk.Peek();
    if (!item) return;
    walk.Next(ActionData(*item, act));
    if (item->Data.size() == ACT_DATA_SIZE) data = DecodeActData(item->Data.data());
  }
  const bool profile = (data.Flags & AF_ZPRESCAN) && data.PrescanCount() != 0;
  switch (act) {
    case ACT_LINE:
      // A line can have both blocks, and the row goes first.
      if (data.RowBytes() != 0) walk.Next("row");
      if (profile) walk.Next("Z profile");
      break;
    case ACT_MOVE:
      if (profile) walk.Next("Z profile");
      break;
    case ACT_VEC:
      if (const TSimWireItem* item = walk.Peek()) walk.Next(VectorBlock(*item));
      break;
    case ACT_SCAN:
      // A relief scan's heights come after the move or stop that follows.
      if (mcmd == MCMD_SURF) break;
      // In a scan a z other than 0 announces a block of x positions ahead of the count.
      if (data.Z != 0) walk.Next("scan x positions");
      if (const TSimWireItem* count = walk.Next("scanned heights: count")) {
        // The heights of the row scanned before follow their count when it is not 0.
        if (count->Data.size() == 4 && GetLe32(count->Data.data()) != 0)
          walk.Next("heights of the row before");
      }
      walk.Next("confirmation");
      break;
    default: break;
  }
  // The relief scan's results come here: a count of 0 is followed directly by the confirmation,
  // any other count by the heights first.
  if (mcmd == MCMD_SURF && (act == ACT_MOVE || act == ACT_STOP)) {
    if (const TSimWireItem* count = walk.Next("probe result: count")) {
      if (count->Data.size() == 4 && GetLe32(count->Data.data()) != 0)
        walk.Next("heights of the scan before");
    }
    walk.Next("confirmation");
  }
}

// The PC's answer to a work state of an input contour: the point count it publishes and
// whether it took the event of the state's detail word.
constexpr size_t kIContReplySize = 8;
constexpr uint8_t kIContTaken = 67;

void NameIContWork(TBlockWalk& walk) {
  if (const TSimWireItem* s = walk.Peek()) walk.Next(StateRecord("state record", *s));
  const TSimWireItem* reply = walk.Peek();
  if (!reply) return;
  // The size is checked before the point count and byte 4 are read.
  if (reply->Data.size() != kIContReplySize) {
    walk.Next("input-contour reply");
    return;
  }
  walk.Next("input-contour reply: points " + std::to_string(GetLe32(reply->Data.data())) +
            (reply->Data[4] == kIContTaken ? ", event taken" : ", no event taken"));
}

// The work state: the controller's state, the PC's control word, then the values either side
// changed; in an edge scan the point the controller found and the PC's confirmation.
void NameWork(TBlockWalk& walk, bool edgeScan) {
  walk.Next("state record");
  const TSimWireItem* word = walk.Peek();
  if (!word) return;
  walk.Next(word->Data.size() == kWordSize ? "control word " + Hex32(GetLeU32(word->Data.data()))
                                           : "control word");
  if (edgeScan) {
    // The point is known by its sender, the controller. If the PC's block comes next, none was
    // found, and the block is left to Finish.
    if (const TSimWireItem* point = walk.Peek(); point && !point->FromPc) {
      std::string name = "edge-scan point";
      // The circle's coordinates are at offsets 4 and 8, the contour's at 24 and 28; a point of
      // another size is named without them.
      if (point->Data.size() == ESCAN_POINT_SIZE)
        name += ": circle x " + std::to_string(GetLe32(point->Data.data() + 4)) + ", y " +
                std::to_string(GetLe32(point->Data.data() + 8)) + ", contour x " +
                std::to_string(GetLe32(point->Data.data() + 24)) + ", y " +
                std::to_string(GetLe32(point->Data.data() + 28));
      walk.Next(name);
      walk.Next("confirmation");
    }
    return;
  }
  // These blocks are told apart by sender and size alone: after a control word of 0x7 the PC's 512
  // bytes are a tone table and its 4 bytes new values. Each pass names the block it peeked at, so
  // the loop ends.
  while (const TSimWireItem* item = walk.Peek()) {
    if (item->FromPc)
      walk.Next(item->Data.size() == kToneTableSize ? "tone table" : "new values");
    else
      walk.Next(item->Data.size() == kWordSize && GetLeU32(item->Data.data()) == 0
                    ? "nothing changed at the machine"
                    : "changed values");
  }
}

}  // namespace

std::vector<TWireBlockName> TWireBlockNamer::Name(const TSimExchange& ex) {
  TBlockWalk walk(ex);
  walk.Next(std::string("command ") + GetPcCmdName(ex.Cmd));
  const TSimWireItem* stateByte = walk.Peek();
  // Anything but a single byte from the controller means that no state was answered, so only the
  // command is named and the rest goes by sender.
  if (!stateByte || stateByte->FromPc || stateByte->Data.size() != 1) return walk.Finish();
  const int hubState = stateByte->Data[0];
  walk.Next(std::string("state ") + GetHubStateName(hubState));
  switch (ex.Cmd) {
    case CMD_PC_GET:
      if (hubState == HS_SETUP) {
        if (const TSimWireItem* s = walk.Peek()) walk.Next(StateRecord("state record", *s));
        const TSimWireItem* block = walk.Peek();
        if (!block) break;
        std::string name = "command block";
        // Only a block of full size changes the remembered command; a cut one leaves the previous
        // kind in force for the exchanges that follow.
        if (block->Data.size() == MCMD_BLOCK_SIZE) {
          MCmd = GetLe32(block->Data.data() + 4);
          // Set anew with each full block, so an edge scan doesn't carry over to the next command.
          EdgeScan = MCmd == MCMD_ICONT && (GetLeU32(block->Data.data()) & MC_ESCAN) != 0;
          name += std::string(": ") + GetMCmdName(MCmd) + ", flags " +
                  Flags(GetLeU32(block->Data.data()), FLAG_NAMES_MC, MC_N_FLAG_NAMES);
        }
        // The offset goes with the name so that the transcript can mask the two date bytes, 8 and
        // 9, and the CRC that depends on them.
        walk.Next(name, kBlockDateOffset);
        // Bare acknowledgements have been passed over, so this is a block of its own, and its
        // content tells whether the command was taken.
        if (const TSimWireItem* answer = walk.Peek())
          walk.Next(answer->Data == std::vector<uint8_t>{SIM_ACK} ? "block taken" : "block refused");
        // Whatever is still left in a setup exchange is named a tone table, until Next returns
        // null.
        while (walk.Next("tone table")) {
        }
      } else if (hubState == HS_WAIT) {
        // Reads the request by the command block of an earlier exchange, since this one doesn't
        // say which command runs.
        NameWait(walk, MCmd);
      } else if (hubState == HS_WORK && MCmd == MCMD_ICONT && !EdgeScan) {
        NameIContWork(walk);
      } else if (hubState == HS_WORK) {
        NameWork(walk, EdgeScan);
      } else if (const TSimWireItem* s = walk.Peek()) {
        walk.Next(StateRecord("state record", *s));
      }
      break;
    case CMD_PC_VIEW:
      walk.Next("header");
      walk.Next("machine id");
      if (const TSimWireItem* s = walk.Peek()) walk.Next(StateRecord("state record", *s));
      break;
    case CMD_PC_START:
      if (const TSimWireItem* r = walk.Peek()) {
        // Flags at offset 0 and the kind at offset 4 take eight bytes, so a shorter request is
        // named without them.
        walk.Next(r->Data.size() >= 8 ? std::string("start request: ") +
                                            GetMCmdName(GetLe32(r->Data.data() + 4)) + ", flags " +
                                            Flags(GetLeU32(r->Data.data()), FLAG_NAMES_MC,
                                                  MC_N_FLAG_NAMES)
                                      : "start request");
      }
      if (const TSimWireItem* s = walk.Peek()) walk.Next(StateRecord("state record", *s));
      break;
    case CMD_PC_INFO: {
      walk.Next("header");
      walk.Next("setup block");
      const TSimWireItem* r = walk.Peek();
      if (!r) break;
      // The low four bits of the byte choose the name; the upper ones are ignored here.
      walk.Next(r->Data.size() == 1
                    ? std::string("coordinate request ") + GetMInfName(r->Data[0] & 0x0F)
                    : "coordinate request");
      // The zero point, then a state record.
      constexpr size_t kStateAt = 12;
      // With the state at offset 12, the block needs 12 + MX_STATE_SIZE bytes for its values to be
      // shown.
      if (const TSimWireItem* c = walk.Peek())
        walk.Next(StateRecord("coordinate record", *c, kStateAt));
      if (const TSimWireItem* c = walk.Peek())
        walk.Next(StateRecord("coordinate record written", *c, kStateAt));
      break;
    }
    case CMD_PC_RDSETUP:
    case CMD_PC_WRSETUP:
      walk.Next("header");
      walk.Next("setup block");
      walk.Next("information count");
      walk.Next("information block");
      walk.Next("text count");
      // An empty text goes as nothing at all: the next block is the PC's.
      if (const TSimWireItem* t = walk.Peek(); t && !t->FromPc) walk.Next("text");
      walk.Next("setup block written");
      walk.Next("command block", kBlockDateOffset);
      break;
    case CMD_PC_TEST:
      walk.Next("sensor value");
      walk.Next("test request");
      break;
    case CMD_PC_EXINFO:
      walk.Next("selector");
      // The number of these blocks isn't fixed, so the loop names them until the exchange runs
      // out.
      while (walk.Next("extended information")) {
      }
      break;
    case CMD_PC_EXT:
      walk.Next("key");
      walk.Next("display text");
      break;
    default: break;
  }
  return walk.Finish();
}
