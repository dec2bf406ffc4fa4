#pragma once
// The idle text of the status bar, shown when a long operation ends: "Ready" (132).

void ShowReadyPrompt();
