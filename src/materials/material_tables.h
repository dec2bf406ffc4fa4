#pragma once
// The main frame's two material tables (0 raster, 1 vector), which of them is active, the
// material file of the machine kind, and the marks of the current layer's edited material.
// Every layer keeps its own copy of a table entry and that entry's index; these operations
// keep the two in step. Copies into a layer's material and the edited mark are made under the
// work lock: the work thread reads the material of the layer it works.
//
// No table is ever left empty: an empty one gets the default material. Material files are
// replaced whole or not at all, and a failed import leaves the tables as they were.

#include <array>
#include <cstdint>
#include <string>

#include "document/seams/material_table_services.h"
#include "raster/material/material_set.h"

class TLayer;

// Kinds of material file.
constexpr int MT_FILE_CO2 = 0;
constexpr int MT_FILE_DIODE = 1;
constexpr int MT_FILE_IMPACT = -1;

class TMaterialTables final : public IMaterialTableServices {
 public:
  // ---- IMaterialTableServices ----
  TMaterialSetView GetMaterialSet(int set) override;
  bool IsVectorMaterialSet() override { return Active == 1; }
  void SetActiveMaterialSet(bool vector) override { Active = vector ? 1 : 0; }
  bool SelectMaterialSet(const TLayer* layer) override;
  void FindLayerMaterial(int slot) override { UpdateMtDiffMask(slot, nullptr); }
  void OnMaterialChanged(TLayer& layer, const TMaterial& material) override;
  int FixLayerMaterialSteps(bool& currentChanged) override;

  // Table n (0, 1), or the active one for -1; an empty table first gets the default material.
  TMaterialSet& Set(int n);
  // The same table as it is, possibly empty for a moment while it is refilled.
  TMaterialSet& Table(int n) { return Sets[static_cast<size_t>(n < 0 ? Active : (n == 1 ? 1 : 0))]; }
  int ActiveSet() const { return Active; }

  // ---- The material file ----
  // "mtl.kwv" for a CO2 laser, "mtd.kwv" for a diode laser, "mtf.kwv" for an impact machine,
  // in the data folder under the configuration's name.
  void SetMaterialFile(bool isLaser, int laserType);
  // After the options changed: when the machine kind (IsLaserEngrave, LaserType) names another
  // material file, the tables go to their old file and the new file's are read (its default
  // list when it is missing or unreadable), as at start-up. False when the kind is the same.
  bool FollowMachineKind();
  const std::string& MaterialFile() const { return FilePath; }
  int MaterialFileKind() const { return FileKind; }
  // Reads the file into the tables. An import (isImport) changes nothing unless it succeeds;
  // the start-up read falls back to the default list and keeps an unreadable file beside it
  // with ".bad" added. A missing file gives the default list quietly.
  bool ReadMaterials(const std::string& path, bool isImport);
  // Writes both tables; with checkKind, refused when the active table's first raster material
  // was made for another machine kind than the material file's.
  bool WriteMaterials(const std::string& path, bool checkKind);
  // "Export" and "Import": the file dialogs with the material files' filter, then the write or
  // the read. False when the user cancelled or the file was refused.
  bool ExportMaterials();
  bool ImportMaterials();

  // ---- The current layer and the tables ----
  // Copies entry index of the active table into the current layer; without force only when
  // it is not the layer's entry already.
  bool SelectMaterial(int index, bool force, bool refresh);
  // Overwrites entry index of the active table with the current layer's material.
  void StoreToEntry(int index, bool clearModified);
  // The "save" action of the panels.
  void SaveCurrentMaterial();
  // Puts the material into the active table by name and gives it to the layer. A full table
  // without that name shows "Can not add new material." and the layer keeps the material as
  // one of no table (index -2).
  void StoreLayerMaterial(TLayer& layer, const TMaterial& material);
  void DeleteMaterial(int index, bool refresh);
  // Table n (-1 the active one) holds the default material alone.
  void ResetMaterialSet(int n);
  void ClearMaterialSets(int first, int last);
  // Rebuilds the default list; false when the user cancelled a replacement question.
  bool ResetMaterials(bool ask, bool activeOnly);
  // Empties the active table when it holds only "New_Material".
  void DropLoneNewMaterial();
  // The entry of that name in the active table, or -1.
  int FindMaterialByName(const std::string& name) const;
  // Puts a default material into the active table by name; false when the user cancelled.
  bool PutMaterialAsk(const TMaterial& m, bool& askFlag);

  // ---- Marks of the current layer's material ----
  int MtModified = 0;
  uint32_t MtDiffMask = 0;
  int MtDlgOpen = 0;
  // The edited mark; in a layout, all 30 layers are marked modified instead.
  void SetMtModified(int on);
  // The bits in which the layer of the slot (-1: current) differs from its entry, into out or
  // MtDiffMask.
  void UpdateMtDiffMask(int slot, uint32_t* out);
  // Gives the current layer its entry's material again.
  void RevertLayerMaterial(bool refresh);

 private:
  bool ReadTables(const std::string& bytes, std::array<TMaterialSet, 2>& sets, int& err,
                  int& fixed, bool& stoppedInTable);
  bool AddFromFile(TMaterialSet& s, TMaterial& m, int& fixed);
  void Relink();

  std::array<TMaterialSet, 2> Sets;
  int Active = 0;
  std::string FilePath;
  int FileKind = MT_FILE_IMPACT;
};

// The tables the program runs with.
TMaterialTables& MaterialTables();
