// The milling start away from the zero point: an answer that starts or moves first forgets the
// position checked for the start, Cancel keeps it.

#include <gtest/gtest.h>

#include <climits>

#include "link/worker/work_thread.h"
#include "work/frame/null_work_frame.h"
#include "work/frame/work_frame.h"
#include "work/moves/wpz_questions.h"

namespace {

class TWZeroAnswerFrame final : public TNullWorkFrame {
 public:
  explicit TWZeroAnswerFrame(int answer) : Answer(answer) {}
  int RunMillWZeroStartWarn() override { return Answer; }
  int Answer;
};

TEST(MillWZeroStart, StartAndMoveForgetTheCheckedPositionCancelKeepsIt) {
  const struct {
    int answer;
    bool forgotten;
  } cases[] = {{6, true}, {1250, true}, {2, false}};
  for (const auto& c : cases) {
    TWZeroAnswerFrame frame(c.answer);
    SetWorkFrame(&frame);
    gWorkThread.Command.ExpectedStartPos[0] = 1234;
    EXPECT_EQ(AskMillWZeroStart(), c.answer);
    EXPECT_EQ(gWorkThread.Command.ExpectedStartPos[0] == INT_MAX, c.forgotten) << c.answer;
    SetWorkFrame(nullptr);
    gWorkThread.Command.ExpectedStartPos[0] = INT_MAX;
  }
}

}  // namespace
