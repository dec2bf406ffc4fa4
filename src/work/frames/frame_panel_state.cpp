/*
 * Holds a non-owning pointer to the open panel and the choice that outlives it; the state handed
 * out lives inside the panel and goes with it.
 */
#include "work/frames/frame_panel_state.h"

#include "work/frames/frame_panel.h"

namespace {

TFramePanel* gFramePanelOpen = nullptr;
int gFramePanelLastChoice = -1;

}  // namespace

const TFramePanelState* OpenFramePanel() {
  return gFramePanelOpen ? &gFramePanelOpen->State : nullptr;
}

TFramePanel* OpenFramePanelCore() { return gFramePanelOpen; }

void SetOpenFramePanel(TFramePanel* panel) { gFramePanelOpen = panel; }

int LastFrameChoice() { return gFramePanelLastChoice; }

void SetLastFrameChoice(int choice) { gFramePanelLastChoice = choice; }
