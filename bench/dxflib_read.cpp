// dxflib reading a drawing with callbacks that do nothing, for the DXF reading benchmark: prints
// the reading call's seconds and the process's peak resident memory in MiB.
//
//   dxflib_read FILE

#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdio>

#include "bench_support.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  DL_Dxf dxf;
  DL_CreationAdapter nothing;
  const TClock::time_point t0 = TClock::now();
  if (!dxf.in(argv[1], &nothing)) return 1;
  std::printf("%.6f %.1f\n", Seconds(t0, TClock::now()), PeakMiB());
  return 0;
}
