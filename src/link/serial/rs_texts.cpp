/*
 * Turns the error word, processor number and current record into text in the layer's language. The
 * exported functions write to the caller's buffer through TBoundedText, which empties it first and
 * then cuts at its size. RsPrintInfo builds on RsGetErrType, shortens the error names and puts the
 * whole line together before copying it out.
 */
#include <cstdio>
#include <cstring>
#include <string>

#include "link/serial/rs_state.h"

namespace {

constexpr int kErrBitCount = 17;

// Column i names bit 1 << i, so the order must follow the RS_ bits in rs_cfg.h.
constexpr const char* kErrNames[2][kErrBitCount] = {
    {"FRAME", "OVERRUN", "TIMEOUT", "WRONG_BYTE", "BAD_FUNC", "BADCRC", "RX_FIFO", "SYNC",
     "RXQUEUE_OVERRUN", "TXQUEUE_FULL", "BREAK", "WRONGMODE", "IO_ERR", "PARITY", "USER_BREAK",
     "INTERNAL", "WRTIMEOUT"},
    {"Кадр (frame)", "Переполнение (overrun)", "Нет связи (timeout)",
     "Неверный байт (wrong byte)", "Неверная функция (bad func)",
     "Контр. сумма\xC2\xA0 (bad CRC)", "Буфер переполнен (rx_fifo)", "Синхронизация (sync)",
     "RXQUEUE_OVERRUN", "TXQUEUE_FULL", "BREAK", "WRONGMODE", "IO_ERR", "Четность (parity)",
     "USER_BREAK", "INTERNAL", "Ошибка передачи (wr_timeout)"},
};
// Seventeen ones, 0x1FFFF: the bits that have a name.
constexpr uint32_t kNamedBits = (1u << kErrBitCount) - 1;

constexpr const char* kFnNames[FN_UNKNOWN + 1] = {
    "FN_NULL",     "FN_STARTTASK", "FN_RESTART",    "FN_ISSLAVEFREE",
    "FN_ISMASTERFREE", "FN_WRITEMEM", "FN_READMEM", "FN_FILLMEM",
    "FN_WRITEIDATA", "FN_READIDATA", "FN_RUNMONITOR", "FN_UNKNOWN"};

constexpr const char* kCpuUnknown[2] = {"UNKNOWN", "НЕИЗВЕСТНО"};
constexpr const char* kPrintFormat[2] = {
    "Error: %s (0x%04lX), function %s (0x%02X), byte #%d.",
    "Ошибка: %s (0x%04lX), функция %s (0x%02X), байт #%d."};
// Characters of the error text that RsPrintInfo keeps.
constexpr size_t kPrintErrChars = 79;

// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// A caller's text buffer filled by appends that stop at its size, never inside a character.
class TBoundedText {
 public:
  // A buffer of no size is left alone.
  TBoundedText(char* buf, int size)
      : Buf(size > 0 ? buf : nullptr), Cap(Buf ? static_cast<size_t>(size) - 1 : 0) {
    if (Buf) Buf[0] = '\0';
  }
  void Append(const char* text) {
    // Once one text has been cut, later ones are dropped even if they would fit, so the result is
    // always an unbroken beginning of the full text.
    if (Full || !Buf) return;
    size_t n = std::strlen(text);
    // Cap already leaves out the closing zero. With size 8 it is 7: after "FRAME" and "+" one byte
    // is left, and "TIMEOUT" adds just its T.
    if (n > Cap - Len) {
      Full = true;
      // If the first byte left out continues a character, the cut moves back to where that
      // character starts.
      n = Cap - Len;
      while (n > 0 && IsContinuation(text[n])) --n;
    }
    std::memcpy(Buf + Len, text, n);
    Len += n;
    Buf[Len] = '\0';
  }

 private:
  char* Buf;
  size_t Cap;
  size_t Len = 0;
  bool Full = false;
};

// The first count characters of a UTF-8 text.
std::string FirstChars(const std::string& text, size_t count) {
  // Counts first bytes only and stops at the start of the character after the last one kept. Two
  // characters of "Кадр" end at byte 4.
  size_t pos = 0;
  for (size_t chars = 0; pos < text.size(); ++pos) {
    if (IsContinuation(text[pos])) continue;
    if (chars++ == count) break;
  }
  return text.substr(0, pos);
}

std::string ErrText(uint32_t errWord) {
  char text[512];
  RsGetErrType(errWord, text, sizeof text);
  return text;
}

}  // namespace

extern "C" {

char* RsGetErrType(uint32_t errWord, char* buf, int size) {
  TBoundedText out(buf, size);
  if (errWord == 0) {
    out.Append("OK");
    return buf;
  }
  bool any = false;
  for (int i = 0; i < kErrBitCount; ++i) {
    // Names come out from the lowest bit up: 0x24 gives "TIMEOUT+BADCRC".
    if (!(errWord & (1u << i))) continue;
    if (any) out.Append("+");
    out.Append(kErrNames[RsLanguage()][i]);
    any = true;
  }
  // All bits without a name share one word: 0x20001 gives "FRAME+UNKNOWN".
  if (errWord & ~kNamedBits) {
    if (any) out.Append("+");
    out.Append("UNKNOWN");
  }
  return buf;
}

char* RsGetCpuName(char* buf, int cpu, int size) {
  TBoundedText out(buf, size);
  if (cpu == RS_CPU_GB)
    out.Append("8051GB");
  else if (cpu == RS_CPU_KR)
    out.Append("80196KR");
  else
    out.Append(kCpuUnknown[RsLanguage()]);
  return buf;
}

char* RsPrintInfo(char* buf, int size) {
  TBoundedText out(buf, size);
  TRsCfg* cfg = RsCurrentCfg();
  if (!cfg) return buf;
  // Changes the record itself, and keeps the code within kFnNames, which it indexes below.
  if (cfg->FnCode > FN_UNKNOWN) cfg->FnCode = FN_UNKNOWN;
  const std::string err = FirstChars(ErrText(cfg->ErrWord), kPrintErrChars);
  const char* format = kPrintFormat[RsLanguage()];
  const auto errWord = static_cast<unsigned long>(cfg->ErrWord);
  const int fn = cfg->FnCode;
  const int byteNo = cfg->ByteNo;
  const char* fnName = kFnNames[fn];
  // The first call only measures. The full line is then cut by Append, which respects character
  // bounds where snprintf would cut at any byte.
  const int n = std::snprintf(nullptr, 0, format, err.c_str(), errWord, fnName, fn, byteNo);
  std::string text(static_cast<size_t>(n), '\0');
  std::snprintf(text.data(), text.size() + 1, format, err.c_str(), errWord, fnName, fn, byteNo);
  out.Append(text.c_str());
  return buf;
}

}  // extern "C"
