/*
 * Writes each field at its fixed offset, independent of struct padding; out must have room for 16
 * bytes.
 */
#include "link/wire/mg_test.h"

#include "common/files/le_bytes.h"

void EncodeFACtl(const TFACtl& c, uint8_t* out) {
  PutLeU16(out, c.fa_cmd);
  PutLeU16(out + 2, c.is_mg_up);
  PutLeU16(out + 4, c.f);
  PutLeU16(out + 6, c.a);
  PutLe32(out + 8, c.t_imp);
  PutLe32(out + 12, c.t_req);
}
