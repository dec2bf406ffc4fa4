#include "work/frames/frame_panel_state.h"

namespace {

const TFramePanelState* gFramePanelOpen = nullptr;

}  // namespace

const TFramePanelState* OpenFramePanel() { return gFramePanelOpen; }

void SetOpenFramePanel(const TFramePanelState* state) { gFramePanelOpen = state; }
