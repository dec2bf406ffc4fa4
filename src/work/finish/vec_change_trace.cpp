/*
 * Fetches the controller's vector-queue diagnostics after a vector error and writes them to the
 * log. The request is set up in the work thread's record, a modal command carries it out, and the
 * filled block is copied and formatted as text. The formatter works on any block handed to it and
 * needs no link.
 */
#include "work/finish/vec_change_trace.h"

#include <cstring>
#include <mutex>

#include "common/files/le_bytes.h"
#include "common/log/log.h"
#include "common/texts/append_format.h"
#include "link/wire/mx_codes.h"
#include "link/exchange/mx_protocol.h"
#include "link/modal/modal_mcmd.h"
#include "link/worker/work_thread.h"
#include "work/finish/finish_work.h"

namespace {

// The controller's diagnostic request that fills the block: the extended information of the
// vector queue.
constexpr int kDInfoExInfo = 2;

// Reads the block by word index, word i starting at byte 4 * i, so the last word, 71, takes bytes
// 284 to 287. It keeps only a reference, so the block must outlive it.
class TFields {
 public:
  explicit TFields(const std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE>& b) : Block(b) {}
  int32_t I(int i) const { return static_cast<int32_t>(GetLe32(&Block[static_cast<size_t>(4 * i)])); }
  double F(int i) const {
    // The word holds a float's bit pattern, so it is copied bit by bit and not converted:
    // 0x3F800000 reads as 1.0, not as 1065353216.
    const uint32_t bits = GetLe32(&Block[static_cast<size_t>(4 * i)]);
    float f = 0;
    std::memcpy(&f, &bits, sizeof f);
    return f;
  }

 private:
  const std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE>& Block;
};

}  // namespace

std::string FormatVecChangeTrace(int32_t detail,
                                 const std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE>& block) {
  const TFields f(block);
  std::string s;
  AppendF(s, "\n--RVError log info: RVErr=%d\n", detail);
  AppendF(s, " RVOp=%d, RVOp_Sec=%d, RVDOp=%d, RVTrace=%d, RVData=%d, RVLoad=%d\n", f.I(0),
          f.I(1), f.I(2), f.I(3), f.I(4), f.I(5));
  AppendF(s, " wframe=%d, VecCtlState=%d, RebuildCmd=%d, FeedOvr=%d, RVLr=%d, RVADSwap=%d\n",
          f.I(6), f.I(7), f.I(8), f.I(9), f.I(10), f.I(11));
  AppendF(s, " IsRbldDecel=%d, IsMCode_RVTrace=%d, IsMCode_RVData=%d, IsMCodePauseByKey=%d\n",
          f.I(12), f.I(13), f.I(14), f.I(15));
  // The index in the heading is word 0 again, the value printed above as RVOp; the vd heading
  // below reuses word 2, RVDOp, in the same way.
  AppendF(s,
          "\n RVBuf[%d]:\n  wframe=%d, rv_flags=0x%08X, vec_st[x%d, y%d, z%d], "
          "vec_mkmx[x%d, y%d, z%d]\n  l=%.1f, a=%.1f, vf=%d, vp=%.0f, vpx=%.0f\n",
          f.I(0), f.I(16), static_cast<unsigned>(f.I(17)), f.I(18), f.I(19), f.I(20), f.I(21),
          f.I(22), f.I(23), f.F(24), f.F(25), f.I(26), f.F(27), f.F(28));
  // The text leaves the block's order here: words 41 and 42 are printed before words 29 to 40.
  AppendF(s, "\n vd[%d]:\n  wframe_vd=%d, is_lad_swap=%d\n", f.I(2), f.I(41), f.I(42));
  AppendF(s,
          "  vd.ri[]: L_b: [x%d, y%d, z%d], L_a: [x%d, y%d, z%d], L_f: [x%d, y%d, z%d], "
          "L_d: [x%d, y%d, z%d]\n",
          f.I(29), f.I(30), f.I(31), f.I(32), f.I(33), f.I(34), f.I(35), f.I(36), f.I(37),
          f.I(38), f.I(39), f.I(40));
  s += "\n VecChangeTrace():\n";
  AppendF(s,
          "  rbcmd=%d, px_wframe=%d, px_irv=%d, px_irvsec=%d, px_jmax=%d, px_irvd=%d, "
          "px_istep=%d, px_ti=%d\n",
          f.I(43), f.I(44), f.I(45), f.I(46), f.I(47), f.I(48), f.I(49), f.I(50));
  AppendF(s, "  px_irv1=%d, px_irvsec1=%d, px_irvd1=%d, px_isendvec1=%d\n", f.I(51), f.I(52),
          f.I(53), f.I(54));
  AppendF(s, "  feedovr=%d, millfa_ovr=%d\n", f.I(55), f.I(56));
  const char* names[5] = {"   n_lx_j", "    n_lf0", "    n_ld0", "istep_dec", "px_vec_st"};
  for (int i = 0; i < 5; ++i) {
    // Each name takes three words, x, y and z: the first starts at 57 and the fifth at 69, which
    // ends at 71, the block's last word.
    const int at = 57 + 3 * i;
    AppendF(s, "  %s[x%7d, y%7d, z%7d]\n", names[i], f.I(at), f.I(at + 1), f.I(at + 2));
  }
  s += "--end of RVError log info:\n\n";
  return s;
}

int VecChangeTrace(int32_t detail) {
  TWorkThread& w = gWorkThread;
  // The diagnostics need a modal command of their own, so none is sent while work runs or is about
  // to start, nor when there is no log to receive the text.
  if (w.Flags.WorkRunning || w.Flags.StartPending || !IsLogOn()) return 0;
  {
    std::lock_guard lock(w.WorkLock);
    // Cleared first, so that words the answer does not fill print as 0 and not as values of an
    // earlier request.
    w.Blocks.VecQueueBlock.fill(0);
    w.Command.DInfoSubCmd = kDInfoExInfo;
    w.Command.DInfoSelector = EXINFO_VECQUEUE;
  }
  if (!DoModalMCmd(MCMD_DINFO, MODAL_SHOW_ERROR, -1, -1)) return 0;
  std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE> block{};
  {
    std::lock_guard lock(w.WorkLock);
    // Copied under the lock, so that formatting and logging can run without holding it.
    block = w.Blocks.VecQueueBlock;
  }
  w.LogUi(FormatVecChangeTrace(detail, block).c_str());
  return 1;
}
