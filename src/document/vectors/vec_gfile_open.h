#pragma once
// Making a vector layer's G-code file current and loading it as the toolpath: the file on
// disk, or the toolpath already loaded, is kept while its attribute line still describes the
// layer and the selection; otherwise the file is written and read again.

// The slot's layer (-1 current; a repeat pass works from its base's path and file). force
// writes the file again even when it looks current; discard removes the file and the loaded
// toolpath instead; keepView leaves the layer's saved view alone when the file is rewritten;
// whole ignores the selection. changed, when given, receives 1 when the file was found out of
// date, 0 when it was kept. The crop result: 0 nothing usable, 1 loaded and clipped by the
// selection, 2 nothing to work, 3 loaded with the whole path.
int OpenVecGFile(int slot, bool force, bool discard, bool keepView, bool whole,
                 int* changed = nullptr);
