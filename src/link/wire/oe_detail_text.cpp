/*
 * Formats the detail word of a controller error as a short suffix, replacing the old content of
 * out.
 */
#include "link/wire/oe_detail_text.h"

#include "common/texts/append_format.h"
#include "link/wire/mx_codes.h"

void FormatSubCode(std::string& out, int code) {
  // 0x13 gives 3 and "/03"; 0x1C gives 12, above 9, and so "/00".
  int low = code & 0xF;
  if (low > 9) low = 0;
  out.clear();
  AppendF(out, "/%02d", low);
}

void FormatOeDetail(std::string& out, int err, int detail) {
  out.clear();
  switch (err) {
    case OE_RSENSOR:
    case OE_TSENSOR: FormatSubCode(out, detail); break;
    case OE_SPINDLE_ALIM: AppendF(out, ", A = %d", detail); break;
    case OE_RVERR:
    case OE_LASERDIST: AppendF(out, "/%02d", detail); break;
    case OE_SPINDLE: AppendF(out, "/%03d", detail); break;
    default: break;
  }
}
