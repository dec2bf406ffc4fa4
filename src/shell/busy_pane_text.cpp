/*
 * Maps the controller state to a string id; the thread check comes first, so a state left over
 * from finished work shows as the blank.
 */
#include "shell/busy_pane_text.h"

#include "link/wire/mx_codes.h"

int GetBusyPaneTextId(bool workThreadRuns, int hubState) {
  constexpr int kBlank = 924;
  if (!workThreadRuns) return kBlank;
  switch (hubState) {
    case HS_BUSY:
      return 291;
    case HS_SETUP:
      return 815;
    case HS_WAIT:
      return 817;
    case HS_WORK:
      return 816;
    case HS_ERROR:
      return 818;
    case HS_READY:
      return 856;
    case HS_DISABLE:
      return 814;
    default:
      return kBlank;
  }
}
