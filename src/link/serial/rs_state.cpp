/*
 * Holds what the whole layer shares: the port, the current record, the language and the
 * process-file callback. It also turns the driver's line error counts into error bits. Only the
 * pointer to a record is kept, so the record must live for as long as it is current.
 */
#include "link/serial/rs_state.h"

#include "common/frame/ui_services.h"

namespace {

constexpr int kProcessFileEsc = 3;

// Asked with 3, answers 1 when the operator pressed Esc since the last look.
int DefaultProcessFile(int code) {
  return code == kProcessFileEsc && Ui().PollEscape() ? 1 : 0;
}

TRsCfg* gCurrentCfg = nullptr;
int gLanguage = 0;
TRsProcessFileProc gProcessFile = DefaultProcessFile;

}  // namespace

TSerialPort& RsPort() {
  static TSerialPort port;
  return port;
}

int RsLanguage() { return gLanguage; }

uint32_t RsCommErrToFlags(bool known, const TLineCounts& delta) {
  uint32_t flags = 0;
  if (known) {
    if (delta.Frame) flags |= RS_FRAME;
    if (delta.Overrun) flags |= RS_OVERRUN;
    if (delta.BufOverrun) flags |= RS_RXQUEUE_OVERRUN;
    if (delta.Break) flags |= RS_BREAK;
    if (delta.Parity) flags |= RS_PARITY;
  }
  // Never 0, so a failed transfer always marks the word. Frame and parity errors together give
  // 0x2001.
  return flags ? flags : RS_INTERNAL;
}

TRsCfg* RsCurrentCfg() { return gCurrentCfg; }

void RsSetErrorBits(uint32_t bits) {
  if (gCurrentCfg) gCurrentCfg->ErrWord |= bits;
}

void ResetRsLayer() {
  RsPort().Close();
  gCurrentCfg = nullptr;
  gLanguage = 0;
  gProcessFile = DefaultProcessFile;
}

extern "C" {

TRsCfg* RsAssignCfg(TRsCfg* cfg) {
  TRsCfg* previous = gCurrentCfg;
  gCurrentCfg = cfg;
  return previous;
}

int RsSetLanguage(int language) {
  // Anything but 1 becomes 0, which lets rs_texts.cpp use the language as an index into its
  // two-row tables.
  gLanguage = language == 1 ? 1 : 0;
  return gLanguage;
}

TRsProcessFileProc SetProcessFileHandler(TRsProcessFileProc proc) {
  TRsProcessFileProc previous = gProcessFile;
  gProcessFile = proc;
  return previous;
}

}  // extern "C"
