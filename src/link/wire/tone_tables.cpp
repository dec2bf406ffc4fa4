/*
 * Builds the tone tables in their wire form and decides which of them an engraving sends.
 */
#include "link/wire/tone_tables.h"

#include "common/options/options_record.h"
#include "raster/material/material.h"

int BuildToneTable(const TMaterial* m, bool laser, int n, uint8_t* table) {
  const TAmpCurve* curve = m ? (n == 0 ? &m->AC_A : &m->AC_P) : nullptr;
  const TAmpTable* values = curve && curve->HasTable() ? curve->Table.get() : nullptr;
  int changed = 0;
  // Compares with the old bytes before overwriting them, so table must hold initialized data on
  // entry.
  for (int i = 0; i < AMP_TABLE_LEN; ++i) {
    int64_t v = values ? (*values)[i] : 0;
    // 5000 becomes 16384 and 10000 becomes 32768; the 64-bit product cannot overflow for 32-bit
    // values.
    if (laser) v = v * 32768 / 10000;
    const auto word = static_cast<uint16_t>(v);
    const uint8_t lo = static_cast<uint8_t>(word), hi = static_cast<uint8_t>(word >> 8);
    if (table[2 * i] != lo || table[2 * i + 1] != hi) changed = 1;
    table[2 * i] = lo;
    table[2 * i + 1] = hi;
  }
  return changed;
}

bool IsToneTableSent(const TOptions& o, int n) {
  if (!o.IsLaserEngrave) return n == 0;
  return n == 1 || o.LaserType != 1;
}
