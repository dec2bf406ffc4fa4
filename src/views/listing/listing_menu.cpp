/*
 * Builds the context menu from the range and the current line.
 */
#include "views/listing/listing_menu.h"

#include "toolpath/services/sel_marks.h"

std::vector<int> ListingMenuItems(int cur, int first, int last, bool saved) {
  if (first < 0) {
    std::vector<int> items{SELMARK_BEGIN, 0, SELMARK_FROM_BEGIN, SELMARK_TO_END};
    if (saved) items.insert(items.end(), {0, SELMARK_RESTORE});
    return items;
  }
  std::vector<int> items;
  if (cur != first) items.push_back(SELMARK_BEGIN);
  if (cur >= first && cur != last) items.push_back(SELMARK_END);
  if (!items.empty()) items.push_back(0);
  items.insert(items.end(), {SELMARK_FROM_BEGIN, SELMARK_TO_END, 0, SELMARK_DESELECT, 0, SELMARK_START});
  return items;
}
