// The board question names the controller's board first and the program's second; kinds the
// program does not know show as "???".

#include "link/modal/board_question.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardQuestion, NamesBothBoards) {
  struct TCase {
    int MxBoard, MxDrive, Board, Drive;
    const char* Mx;
    const char* Ours;
  };
  const TCase cases[] = {{1, 0, 0, 0, "M31", "K31"},
                         {1, 1, 0, 2, "M32", "K32"},
                         {2, 0, 1, 0, "???", "M31"},
                         {0, 3, 1, 1, "???", "M32"},
                         {-1, 0, 0, 0, "???", "K31"}};
  for (const TCase& c : cases) {
    const std::string text = FormatBoardQuestion(c.MxBoard, c.MxDrive, c.Board, c.Drive);
    EXPECT_EQ(text.rfind(std::string("Control board on the machine (") + c.Mx +
                             ") is differ from Vorblen (" + c.Ours + ").\n\nDo you want",
                         0),
              0u)
        << text;
  }
}

}  // namespace
