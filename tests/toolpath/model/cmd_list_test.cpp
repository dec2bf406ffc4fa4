#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "toolpath/model/cmd_list.h"

namespace {

TVecCmd Numbered(uint32_t k) {
  TVecCmd c;
  PutCmdWords(c, uint64_t{k} * 3 + 1, uint64_t{k} << 32 | k, ~uint64_t{k});
  return c;
}

bool Same(const TVecCmd& a, const TVecCmd& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Records appended one by one, by their words and as runs of room written in place, with
// runs given back in part, across many growths: the list holds what a vector given the same
// records would, in order, whatever it moved in growing.
TEST(CmdList, HoldsTheRecordsAVectorWould) {
  struct TCase {
    const char* Name;
    int Rounds;
    size_t Run;   // room taken per round
    size_t Keep;  // of it kept
  };
  const TCase cases[] = {{"OneByOne", 3000, 0, 0},
                         {"RunsKeptWhole", 200, 37, 37},
                         {"RunsGivenBackInPart", 200, 50, 13},
                         {"RunsGivenBackWhole", 50, 400, 0},
                         {"OneLongRun", 1, 100000, 99999}};
  for (const TCase& c : cases) {
    TCmdList list;
    std::vector<TVecCmd> expected;
    uint32_t k = 0;
    for (int round = 0; round < c.Rounds; ++round) {
      const TVecCmd one = Numbered(k++);
      list.Append(one);
      expected.push_back(one);
      const TVecCmd words = Numbered(k++);
      uint64_t w[3];
      std::memcpy(w, &words, sizeof w);
      list.AppendWords(w[0], w[1], w[2]);
      expected.push_back(words);
      if (c.Run == 0) continue;
      const size_t start = list.size();
      TVecCmd* const room = list.Extend(c.Run);
      ASSERT_EQ(list.size(), start + c.Run) << c.Name;
      for (size_t i = 0; i < c.Keep; ++i) {
        room[i] = Numbered(k);
        expected.push_back(Numbered(k++));
      }
      list.Trim(start + c.Keep);
    }
    ASSERT_EQ(list.size(), expected.size()) << c.Name;
    ASSERT_FALSE(list.empty()) << c.Name;
    for (size_t i = 0; i < expected.size(); ++i) {
      ASSERT_TRUE(Same(list[i], expected[i])) << c.Name << " record " << i;
    }
    EXPECT_TRUE(Same(list.back(), expected.back())) << c.Name;
    EXPECT_EQ(list.end() - list.begin(), static_cast<std::ptrdiff_t>(expected.size()));
    EXPECT_EQ(list.data(), list.begin());
  }
}

// A cleared list is empty and takes new records from its start, as a batch's list does from
// one stretch to the next.
TEST(CmdList, ClearedListStartsAgain) {
  TCmdList list;
  EXPECT_TRUE(list.empty());
  for (uint32_t k = 0; k < 500; ++k) list.Append(Numbered(k));
  list.clear();
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.size(), 0u);
  list.Append(Numbered(7));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_TRUE(Same(list[0], Numbered(7)));
  TVecCmd* const room = list.Extend(0);
  EXPECT_EQ(room, list.end());
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
