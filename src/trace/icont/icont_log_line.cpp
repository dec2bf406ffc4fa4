#include "trace/icont/icont_log_line.h"

#include "common/texts/append_format.h"
#include "trace/icont/icont_record.h"

namespace {

const char* IContEventName(int32_t code) {
  switch (code) {
    case C_IPT_ADD: return "ADD";
    case C_IPT_DEL: return "DEL";
    case C_IPT_CLR: return "CLR";
    default: return "???";
  }
}

}  // namespace

std::string FormatIContLogLine(const TIContEvent& ev, int points, double xMkm, double yMkm) {
  return FormatF(
      "UpdateProcessInfo_ICont(): cf = %d (C_IPT_%s), ni = %3d, x = %.3lf, x = %.3lf mm\n",
      ev.Code, IContEventName(ev.Code), points, xMkm / 1000.0, yMkm / 1000.0);
}
