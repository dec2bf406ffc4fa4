#include "work/frames/frame_panel_state.h"

namespace {

const TFramePanelState* gFramePanelOpen = nullptr;
int gFramePanelLastChoice = -1;

}  // namespace

const TFramePanelState* OpenFramePanel() { return gFramePanelOpen; }

void SetOpenFramePanel(const TFramePanelState* state) { gFramePanelOpen = state; }

int LastFrameChoice() { return gFramePanelLastChoice; }

void SetLastFrameChoice(int choice) { gFramePanelLastChoice = choice; }
