// The log text of a vector block: its start, count and flags, then every entry, moves as steps
// and commands as code, argument byte and value.

#include "common/texts/append_format.h"
#include "link/work_loop/vector_entries.h"

std::string FormatVecBlock(const TActVec& av, int32_t resumeFrame) {
  std::string text =
      FormatF("\nvctl.ResumeFrame = %d\nav.startframe = %d, av.nvec = %d, av.flags = 0x%04hX\n",
                 resumeFrame, av.StartFrame, av.NVec, static_cast<unsigned short>(av.Flags));
  for (int i = 0; i < av.NVec && i < ACT_VEC_ENTRIES; ++i) {
    const TVecEntry& e = av.V[static_cast<size_t>(i)];
    if (e.Dz == VEC_CMD_DZ)
      text += FormatF("  av.v[%2d]: m=%6d, b=%6d, w=%5d\n", i, e.Dx & 0xFF, (e.Dx >> 8) & 0xFF,
                         static_cast<uint16_t>(e.Dy));
    else
      text += FormatF("  av.v[%2d]: x=%6d, y=%6d, z=%5d\n", i, e.Dx, e.Dy, e.Dz);
  }
  return text;
}
