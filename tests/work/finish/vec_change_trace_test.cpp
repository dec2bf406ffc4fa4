/*
 * Checks the text that is logged from a vector queue block, and that VecChangeTrace asks for no
 * such block when it must not. The text test builds a block whose words carry their own position,
 * so a swapped or shifted field shows up as a wrong number. The other test uses the global worker
 * state and looks for signs that a request was made.
 */
#include "work/finish/vec_change_trace.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/files/le_bytes.h"
#include "work/finish/finish_test_env.h"
#include "work/finish/finish_work.h"

namespace {

// Word i holds i + 100, so RVOp=100 is word 0 and px_vec_st ends with word 71 as 171. The
// exceptions below cover fields that are not printed as plain positive integers.
std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE> NumberedBlock() {
  std::array<uint8_t, VEC_QUEUE_BLOCK_SIZE> b{};
  for (int i = 0; i < 72; ++i) {
    uint32_t v = static_cast<uint32_t>(i + 100);
    if (i == 24 || i == 25 || i == 27 || i == 28) {
      const float f = static_cast<float>(i) + 0.25f;
      // Copies the bits of the float, as the formatter reads them back. Assigning f to v would
      // convert the number and lose the fraction.
      std::memcpy(&v, &f, sizeof v);
    }
    if (i == 17) v = 0xABCD0012u;
    // A negative value in the first n_lf0 field, which would otherwise read 160; printed as
    // unsigned it would become a huge number.
    if (i == 60) v = static_cast<uint32_t>(-5);
    PutLe32(&b[static_cast<size_t>(4 * i)], static_cast<int32_t>(v));
  }
  return b;
}

// The text does not follow the words strictly: words 41 and 42 are printed ahead of words 29 to
// 40. The indexes in RVBuf[100] and vd[102] repeat RVOp and RVDOp.
TEST(VecChangeTrace, TheLogTextNamesEveryFieldInOrder) {
  const std::string expected =
      "\n--RVError log info: RVErr=7\n"
      " RVOp=100, RVOp_Sec=101, RVDOp=102, RVTrace=103, RVData=104, RVLoad=105\n"
      " wframe=106, VecCtlState=107, RebuildCmd=108, FeedOvr=109, RVLr=110, RVADSwap=111\n"
      " IsRbldDecel=112, IsMCode_RVTrace=113, IsMCode_RVData=114, IsMCodePauseByKey=115\n"
      "\n RVBuf[100]:\n  wframe=116, rv_flags=0xABCD0012, vec_st[x118, y119, z120], "
      "vec_mkmx[x121, y122, z123]\n  l=24.2, a=25.2, vf=126, vp=27, vpx=28\n"
      "\n vd[102]:\n  wframe_vd=141, is_lad_swap=142\n"
      "  vd.ri[]: L_b: [x129, y130, z131], L_a: [x132, y133, z134], L_f: [x135, y136, z137], "
      "L_d: [x138, y139, z140]\n"
      "\n VecChangeTrace():\n"
      "  rbcmd=143, px_wframe=144, px_irv=145, px_irvsec=146, px_jmax=147, px_irvd=148, "
      "px_istep=149, px_ti=150\n"
      "  px_irv1=151, px_irvsec1=152, px_irvd1=153, px_isendvec1=154\n"
      "  feedovr=155, millfa_ovr=156\n"
      "     n_lx_j[x    157, y    158, z    159]\n"
      "      n_lf0[x     -5, y    161, z    162]\n"
      "      n_ld0[x    163, y    164, z    165]\n"
      "  istep_dec[x    166, y    167, z    168]\n"
      "  px_vec_st[x    169, y    170, z    171]\n"
      "--end of RVError log info:\n\n";
  EXPECT_EQ(FormatVecChangeTrace(7, NumberedBlock()), expected);
}

class VecChangeTraceRun : public TFinishTest {};

TEST_F(VecChangeTraceRun, NothingIsAskedWhileLoggingIsOffOrACommandRuns) {
  // A recognisable filling: if the block were fetched or cleared, its first byte would no longer
  // be 9.
  gWorkThread.Blocks.VecQueueBlock.fill(9);
  XOptions.IsLogFile = 0;
  EXPECT_EQ(VecChangeTrace(3), 0);
  // Logging stays on from here, so the next two calls are held back by the running command and by
  // the pending start, each on its own.
  XOptions.IsLogFile = 1;
  gWorkThread.Flags.WorkRunning = true;
  EXPECT_EQ(VecChangeTrace(3), 0);
  gWorkThread.Flags.WorkRunning = false;
  gWorkThread.Flags.StartPending = true;
  EXPECT_EQ(VecChangeTrace(3), 0);
  EXPECT_EQ(gWorkThread.Blocks.VecQueueBlock[0], 9) << "the block is kept";
  EXPECT_EQ(gWorkThread.Command.DInfoSubCmd, 0);
}

}  // namespace
