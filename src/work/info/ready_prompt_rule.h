#pragma once
// The status bar's idle text by the main frame's whole rule. Every caller reaches it through
// ShowReadyPrompt (common/frame/ready_prompt.h), for which InstallReadyPromptRule installs it.

// In the engraving mode, "Press Ctrl-T to confirm image size change or ESC to cancel" (295)
// while the layer table waits for an image-size change to be confirmed; else, with a ready
// raster trace, what its cells save (ShowCellsInfo); else "Ready" (132).
void ShowReadyPromptRule();

void InstallReadyPromptRule();
