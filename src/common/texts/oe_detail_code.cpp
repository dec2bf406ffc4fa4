/*
 * Answers from a fixed list; a code outside it, 0 included, gives false.
 */
#include "common/texts/oe_detail_code.h"

bool OeHasDetailCode(unsigned code) {
  switch (code) {
    case 1:
    case 3:
    case 4:
    case 16:
    case 29:
    case 38:
    case 39:
    case 40: return true;
    default: return false;
  }
}
