#pragma once
// The idle text of the status bar, shown when a long operation ends. Its whole rule reads the
// layer table and the trace set, which lie above this folder, so the work execution installs
// it (InstallCoreServices); until then the text is "Ready" (132).

void ShowReadyPrompt();

// The rule that puts the idle text into the status bar.
using TReadyPromptRule = void (*)();
// Installs the rule; null: "Ready" again.
void SetReadyPromptRule(TReadyPromptRule rule);
