#pragma once
// The "Materials list" dialog's work apart from its window. The list shows the entries of the
// active material table; choosing a row puts that entry on the current layer at once, so the
// operator sees it while the list is open. OK keeps the entry, Cancel gives the layer back the
// material and index it had, edits made before the list opened included. While the list is
// open the difference bits are cleared and MtDlgOpen is 1; closing puts the bits back (0 after
// OK) and clears MtDlgOpen.

#include <cstdint>
#include <string>
#include <vector>

#include "raster/material/material.h"

class TLayer;

class TMtList {
 public:
  TMtList() = default;
  TMtList(const TMtList&) = delete;
  TMtList& operator=(const TMtList&) = delete;

  // Remembers the layer's index, material and the difference bits, fills the list, selects
  // the layer's row and tries it.
  void Open();
  // The dialog's window goes, after either end.
  void Close();

  int RowCount() const { return static_cast<int>(Rows.size()); }
  // A row's text: the entry's name, at most 100 bytes; empty for "New_Material" as filled.
  const std::string& RowText(int row) const;
  // The selected row, -1 none.
  int Selected() const { return Sel; }
  // The index the layer had, -2 for its own material; one out of the table is taken as 0.
  int InitialIndex() const { return Initial; }
  // "Color..." works in the vector table only.
  bool IsVectorTable() const;
  // Rows draw the entries' colours: the vector table with IsDxfLyrColor on.
  bool ShowsSwatches() const;
  // The colour of the row's entry, 0 without one.
  uint32_t RowColor(int row) const;

  // The operator chose a row (-1 none): the entry goes on the layer.
  void Choose(int row);
  // OK: with a row, the entry is checked for the machine and the document; IDOK ends the
  // dialog, 0 keeps it open after the refusal was shown. Without a row OK cancels (IDCANCEL).
  int Confirm();
  // Cancel: the layer's material and index as before.
  void Cancel();
  // Moves the selected entry one row up or down; false when nothing moved.
  bool MoveUp() { return Move(-1); }
  bool MoveDown() { return Move(1); }
  // Deletes the selected entry after the question; true when deleted.
  bool Delete();
  // Renames the selected entry through the "Save material" dialog; true when renamed.
  bool Rename();
  // The selected vector entry's colour through "Material color"; true when it changed.
  bool Color();
  // Import, Export and Reset of the tables, the list filled again after Import and Reset.
  bool Import();
  bool Export();
  bool Reset();

 private:
  void Fill();
  void Try(bool force);
  bool Move(int delta);

  std::vector<std::string> Rows;
  int Sel = -1;
  int Initial = -1;
  TMaterial Saved;
  uint32_t SavedDiffMask = 0;
};
