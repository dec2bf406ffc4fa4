/*
 * Joins the data directory fixed at compile time and the name.
 */
#include "support/test_data.h"

std::string TestDataPath(const std::string& name) {
  return std::string(VORBLEN_TEST_DATA_DIR) + "/" + name;
}
