/*
 * Fills a channel record with its defaults and reads or sets its status fields. The defaults and
 * the tests work on the record passed in, while RsReset and RsSetState change the current record
 * and do nothing when there is none.
 */
#include "link/serial/rs_state.h"

namespace {

constexpr int32_t kDefaultQueueSize = 8192;
constexpr uint8_t kDefaultSyncByte = 0xFE;

}  // namespace

extern "C" {

// Returns 0 for a null record too, so the result tells nothing.
int RsSetDefaultCfg(TRsCfg* cfg, int cpu, int port) {
  if (!cfg) return 0;
  *cfg = TRsCfg{};
  cfg->Cpu = cpu;
  cfg->Rsv12 = 1;
  cfg->Rsv20 = 0x8000;
  cfg->Port = static_cast<uint16_t>(port);
  cfg->Rsv24 = cpu == RS_CPU_KR ? 1 : 2;
  cfg->QueueSize = kDefaultQueueSize;
  cfg->Rsv48 = 1;
  cfg->Rsv52 = 0x00200100;
  cfg->Rsv56 = 0xF000;
  cfg->Rsv60 = 1;
  cfg->Rsv68 = 500;
  cfg->SyncByte = kDefaultSyncByte;
  cfg->Rsv768 = 8;
  cfg->Rsv772 = 100;
  return 0;
}

// A null record counts as not OK.
int RsOk(const TRsCfg* cfg) { return cfg && cfg->ErrWord == 0 ? 1 : 0; }

void RsReset(void) { RsSetState(0, FN_NULL, 0); }

void RsSetState(uint16_t errBits, uint8_t fnCode, uint16_t byteNo) {
  TRsCfg* cfg = RsCurrentCfg();
  if (!cfg) return;
  cfg->ErrWord = errBits;
  cfg->FnCode = fnCode;
  cfg->ByteNo = byteNo;
}

int RsIsGB(const TRsCfg* cfg) { return cfg && cfg->Cpu == RS_CPU_GB ? 1 : 0; }

int RsIsKR(const TRsCfg* cfg) { return cfg && cfg->Cpu == RS_CPU_KR ? 1 : 0; }

}  // extern "C"
