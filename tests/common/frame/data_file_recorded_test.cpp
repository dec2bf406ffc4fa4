/*
 * Checks the log text for a recorded data file: the path stands unchanged in quotes, even with a
 * percent sign or empty.
 */
#include "common/frame/data_file_recorded.h"

#include <gtest/gtest.h>

TEST(DataFileRecorded, NamesThePath) {
  EXPECT_EQ(FormatDataFileRecorded("/home/op/scan 1.txt"),
            "Data file recorded: '/home/op/scan 1.txt'");
  EXPECT_EQ(FormatDataFileRecorded("100% done"), "Data file recorded: '100% done'");
  EXPECT_EQ(FormatDataFileRecorded(""), "Data file recorded: ''");
}
