#pragma once
// The commands of the Layer menu and the Layers panel's buttons: add a layer, add a repeat
// pass, duplicate, delete, rename, lock and show layers overlap. Each checks its own
// conditions, asks its questions and records one undo step where the layout can undo it.
// Except "Show layers overlap" they act only with a main frame in the engraving mode, in the
// layout view.

// Command ids, as the menu and the undo record know them.
constexpr int CMD_ADD_LAYER = 33233;
constexpr int CMD_ADD_REPEAT_PASS = 33234;
constexpr int CMD_DUPLICATE_LAYER = 33235;
constexpr int CMD_DELETE_LAYER = 33236;
constexpr int CMD_RENAME_LAYER = 33237;
constexpr int CMD_SHOW_LAYERS_OVERLAP = 33238;
constexpr int CMD_LOCK_LAYER = 33249;

// The layer commands may act: a main frame, the engraving mode, the layout view.
bool CanRunLyrCmd();

// Adds a layer from a file the user chooses; a document that is no layout becomes one first.
void OnAddLyr();
// Adds a repeat pass of the current layer (of its base when it is a pass itself).
void OnAddRepeatPass();
// Adds a copy of the current layer's file (of its base for a pass) under a name the user gives.
void DuplicateLyr();
// Deletes the current layer with its repeat passes; the last one leaves the placeholder.
void OnDeleteLyr();
// Renames the layer of the slot (-1 the current one; a pass renames its base) and its file.
void RenameLyr(int slot);
// Locks the layer's repeat-pass group when the layer is unlocked, else unlocks it (slot -1:
// the current layer).
void ToggleLyrLock(int slot);
// Shows or hides where the visible layers overlap.
void OnShowLyrsOverlap();
