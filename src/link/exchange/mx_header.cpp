/*
 * Reads the header that opens an exchange and decides whether the command may go on.
 * ReadSetupHeader checks form, then version, then board, and decodes the board bits only when the
 * version matches, since another protocol may lay them out differently. A mismatch is reported
 * through the flags in Results, which MxCmd turns into a failed command.
 */
#include "link/exchange/mx_header.h"

#include <algorithm>
#include <mutex>

#include "common/frame/clock.h"
#include "common/setup/setup_state.h"
#include "link/usb/hid_transport.h"
#include "link/wire/mx_cmd_block.h"
#include "link/exchange/mx_identity.h"
#include "link/exchange/mx_link.h"
#include "link/exchange/mx_protocol.h"
#include "link/wire/mx_state.h"
#include "link/usb/usb_link.h"
#include "link/worker/work_thread.h"

namespace {

// The record sizes a header of this protocol announces at bytes 6..10.
constexpr uint8_t kRecordSizes[5] = {24, MX_STATE_SIZE, 36, MCMD_BLOCK_SIZE, 44};

constexpr uint16_t kBoardFamily0 = 0x8;
constexpr uint16_t kDriveVariant1 = 0x2;
constexpr uint16_t kDriveVariant2 = 0x4;

uint16_t Word(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

}  // namespace

bool IsSetupHeaderWellFormed(const uint8_t* header) {
  // The mask drops the minor version: 98 & 0xF8 is 96, or major 12, and the limit of 40 means
  // major 5.
  return (header[0] & 0xF8) >= 40 && header[1] >= 'A' && header[1] <= 'Z' && header[11] >= 1 &&
         header[11] <= 4;
}

int CheckSetupHeader(const uint8_t* header) {
  const bool same = header[0] == MX_PROTOCOL_VERSION && Word(header + 4) == SETUP_STATE_SIZE &&
                    std::equal(std::begin(kRecordSizes), std::end(kRecordSizes), header + 6);
  return same ? 0 : 1;
}

bool IsNewerFirmware(const uint8_t* header) {
  // A header with byte 0 equal to 98 but other record sizes differs without being newer.
  return CheckSetupHeader(header) != 0 && header[0] > MX_PROTOCOL_VERSION;
}

void GetHeaderBoard(const uint8_t* header, int& board, int& drive) {
  const uint16_t bits = Word(header + 2);
  board = (bits & kBoardFamily0) ? 0 : 1;
  // Bit 1 wins when both bits are set: 0x6 gives drive 1, while 0xC gives board 0 and drive 2.
  drive = (bits & kDriveVariant1) ? 1 : (bits & kDriveVariant2) ? 2 : 0;
}

int ReadSetupHeader() {
  TWorkThread& w = gWorkThread;
  TraceEp(250);
  uint8_t header[MX_HEADER_SIZE] = {};
  if (!MxReadReply(MX_HEADER_SIZE, header)) {
    if (gMxUsb.IsUsbOn && gMxUsb.LastError == LINK_ERR_CRC) w.Link.IsCrcError = true;
    TraceEp(251);
    DrainMxLink();
    return 0;
  }
  {
    // Stored before the form check, so a malformed header can be seen in HubHeader too.
    std::lock_guard lock(w.WorkLock);
    std::copy(std::begin(header), std::end(header), w.Blocks.HubHeader.begin());
  }
  TraceEp(252);
  if (!IsSetupHeaderWellFormed(header)) {
    SetMxLinkError(MX_ERR_BAD_DATA);
    TraceEp(253);
    DrainMxLink();
    return 0;
  }
  // Only a well-formed header may become the command's identity, but one of another version still
  // does.
  NoteMxHeader(header);
  w.Results.IsVersionsDiffer = CheckSetupHeader(header) != 0;
  w.Results.IsVersionMsgNewer = IsNewerFirmware(header);
  if (!w.Results.IsVersionsDiffer) {
    int board = 0;
    int drive = 0;
    GetHeaderBoard(header, board, drive);
    w.Link.ReportedBoard = board;
    w.Link.ReportedDrive = drive;
    TraceEp(254);
    // The search compares nothing and only collects the reported values. This flag is only ever
    // raised here, whereas the two version flags are rewritten by each well-formed header.
    if (!w.Link.IsMxSearch && (board != w.Opt.BoardIC || drive != w.Opt.DriveIC))
      w.Results.IsBoardDiffer = true;
  }
  if (w.Results.IsVersionsDiffer || w.Results.IsBoardDiffer) {
    TraceEp(255);
    DrainMxLink();
    return 0;
  }
  w.Link.LastMxContactMs = Clock().TickMs();
  TraceEp(256);
  return 1;
}
