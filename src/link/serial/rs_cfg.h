#pragma once
// The channel record of the serial link. Other programs drive a controller through the exported
// functions of rs_channel.h with a record of their own, so its byte layout is part of that
// interface: the offsets below are fixed, and the reserved fields keep their places and
// defaults although no operation reads them.

#include <cstddef>
#include <cstdint>

// Error bits of the error word, in the order their names are listed.
enum : uint32_t {
  RS_FRAME = 0x1,
  RS_OVERRUN = 0x2,
  RS_TIMEOUT = 0x4,  // a read returned fewer bytes than asked (not in poll mode)
  RS_WRONG_BYTE = 0x8,  // an echoed byte differs from the byte sent
  RS_BAD_FUNC = 0x10,
  RS_BADCRC = 0x20,  // a checksum or CRC-8 differs; a wrong acknowledgement byte
  RS_RX_FIFO = 0x40,
  RS_SYNC = 0x80,  // RxPacket_Fast got another first byte than the sync byte
  RS_RXQUEUE_OVERRUN = 0x100,
  RS_TXQUEUE_FULL = 0x200,
  RS_BREAK = 0x400,
  RS_WRONGMODE = 0x800,
  RS_IO_ERR = 0x1000,
  RS_PARITY = 0x2000,
  RS_USER_BREAK = 0x4000,
  RS_INTERNAL = 0x8000,  // a read or write failed and the driver told nothing more
  RS_WRTIMEOUT = 0x10000,  // a write sent fewer bytes than asked
};

// Function codes: what the channel was doing when its error word was set.
enum : uint8_t {
  FN_NULL = 0,
  FN_STARTTASK = 1,
  FN_RESTART = 2,
  FN_ISSLAVEFREE = 3,
  FN_ISMASTERFREE = 4,
  FN_WRITEMEM = 5,
  FN_READMEM = 6,
  FN_FILLMEM = 7,
  FN_WRITEIDATA = 8,
  FN_READIDATA = 9,
  FN_RUNMONITOR = 10,
  FN_UNKNOWN = 11,
};

// Controller processors.
inline constexpr int RS_CPU_GB = 51;
inline constexpr int RS_CPU_KR = 196;

struct TRsCfg {
  uint32_t ErrWord;  // error bits; 0 = no error
  uint8_t FnCode;    // FN_*
  uint8_t Pad5;
  uint16_t ByteNo;  // the byte at which a packet operation failed
  int32_t Cpu;      // RS_CPU_GB or RS_CPU_KR
  int32_t Rsv12;
  int32_t Rsv16;
  uint16_t Rsv20;
  uint16_t Port;  // COM port number
  uint16_t Rsv24;
  uint16_t Pad26;
  int32_t Rsv28;
  int32_t Rsv32;
  int32_t QueueSize;  // driver's receive and transmit queues, bytes
  uint32_t RxCount;   // bytes received, added to by every read
  int32_t PollMode;   // reads return what is there, waiting briefly for a first byte
  int32_t Rsv48;
  int32_t Rsv52;
  uint16_t Rsv56;
  uint16_t Pad58;
  int32_t Rsv60;
  uint8_t Rsv64;
  uint8_t Pad65[3];
  int32_t Rsv68;
  uint8_t Pad72[5];
  uint8_t SyncByte;  // the first byte RxPacket_Fast expects
  uint8_t Pad78[2];
  int32_t Rsv80;
  int32_t Rsv84;
  uint16_t Rsv88;
  uint8_t Pad90[246];
  int32_t Rsv336;
  uint8_t Pad340[90];
  uint16_t Rsv430;
  uint8_t Pad432[244];
  int32_t Rsv676;
  uint8_t Pad680[88];
  int32_t Rsv768;
  int32_t Rsv772;
  uint8_t Rsv776;
  uint8_t Pad777[127];
  uint8_t Rsv904;
  uint8_t Pad905[203];
  int32_t Rsv1108;
};

static_assert(offsetof(TRsCfg, ErrWord) == 0);
static_assert(offsetof(TRsCfg, FnCode) == 4);
static_assert(offsetof(TRsCfg, ByteNo) == 6);
static_assert(offsetof(TRsCfg, Cpu) == 8);
static_assert(offsetof(TRsCfg, Rsv12) == 12);
static_assert(offsetof(TRsCfg, Rsv16) == 16);
static_assert(offsetof(TRsCfg, Rsv20) == 20);
static_assert(offsetof(TRsCfg, Port) == 22);
static_assert(offsetof(TRsCfg, Rsv24) == 24);
static_assert(offsetof(TRsCfg, Rsv28) == 28);
static_assert(offsetof(TRsCfg, Rsv32) == 32);
static_assert(offsetof(TRsCfg, QueueSize) == 36);
static_assert(offsetof(TRsCfg, RxCount) == 40);
static_assert(offsetof(TRsCfg, PollMode) == 44);
static_assert(offsetof(TRsCfg, Rsv48) == 48);
static_assert(offsetof(TRsCfg, Rsv52) == 52);
static_assert(offsetof(TRsCfg, Rsv56) == 56);
static_assert(offsetof(TRsCfg, Rsv60) == 60);
static_assert(offsetof(TRsCfg, Rsv64) == 64);
static_assert(offsetof(TRsCfg, Rsv68) == 68);
static_assert(offsetof(TRsCfg, SyncByte) == 77);
static_assert(offsetof(TRsCfg, Rsv80) == 80);
static_assert(offsetof(TRsCfg, Rsv84) == 84);
static_assert(offsetof(TRsCfg, Rsv88) == 88);
static_assert(offsetof(TRsCfg, Rsv336) == 336);
static_assert(offsetof(TRsCfg, Rsv430) == 430);
static_assert(offsetof(TRsCfg, Rsv676) == 676);
static_assert(offsetof(TRsCfg, Rsv768) == 768);
static_assert(offsetof(TRsCfg, Rsv772) == 772);
static_assert(offsetof(TRsCfg, Rsv776) == 776);
static_assert(offsetof(TRsCfg, Rsv904) == 904);
static_assert(offsetof(TRsCfg, Rsv1108) == 1108);
static_assert(sizeof(TRsCfg) == 1112);
