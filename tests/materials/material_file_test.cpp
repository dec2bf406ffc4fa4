/*
 * Tests how the two material tables are written to and read from a file, and how their entries are
 * edited. A file is a 36-byte header of little-endian words, then 792-byte records, each followed
 * by 1024 bytes for a curve table it carries. ReadMaterials with true imports into the present
 * tables and leaves them alone on failure; with false it reads at start and falls back to the
 * default list. Ui and Dialogs get their answers before the call that asks, and record what was
 * shown.
 */
#include "raster/material/material_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "common/files/le_bytes.h"
#include "materials/material_test_env.h"
#include "support/file_contents.h"
#include "support/named_pipe.h"

namespace {

// Reads the 32-bit little-endian word at a byte offset; the caller must keep at + 4 within the
// string, as nothing checks it here.
int32_t Word(const std::string& b, size_t at) {
  return GetLe32(reinterpret_cast<const uint8_t*>(b.data()) + at);
}

class MaterialFiles : public TMaterialTablesTest {
 protected:
  std::string Path(const char* name) { return Home.File(name); }
  // Copies of both tables, to compare with later.
  std::array<TMaterialSet, 2> Snapshot() {
    std::array<TMaterialSet, 2> s;
    for (int t = 0; t < 2; ++t) CopyMaterialSet(s[t], Tables.Set(t));
    return s;
  }
  // Compares counts, current entries and each material with the snapshot. ASSERT_EQ returns from
  // this helper only, so a wrong count skips the entries but the calling test goes on.
  void ExpectTables(const std::array<TMaterialSet, 2>& s) {
    for (int t = 0; t < 2; ++t) {
      const TMaterialSet& now = Tables.Set(t);
      ASSERT_EQ(now.Count, s[t].Count) << t;
      EXPECT_EQ(now.CurIndex, s[t].CurIndex);
      for (int i = 0; i < now.Count; ++i)
        EXPECT_TRUE(now.Materials[i].IsEqual(s[t].Materials[i])) << t << " " << i;
    }
  }
};

// An export that cannot be written says which file and why.
TEST_F(MaterialFiles, AnExportThatCannotBeWrittenSaysWhichFileAndWhy) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  const std::string path = Path("no folder/list.mtf");
  Ui.ChooseFile(path);
  Ui.Answer(IDOK);
  EXPECT_FALSE(Tables.ExportMaterials());
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text,
            "The file \"" + path + "\" cannot be written: No such file or directory.");
}

TEST_F(MaterialFiles, DefaultImpactListExportsAndImportsBackEqual) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  const auto before = Snapshot();
  ASSERT_EQ(before[0].Count, 5);  // with "Combined, step 0.300A"
  ASSERT_EQ(before[1].Count, 1);
  const std::string path = Path("list.mtf");
  Ui.ChooseFile(path);
  ASSERT_TRUE(Tables.ExportMaterials());
  const std::string b = ReadText(path);
  // The header holds 98 and its own size 36, three words of 100, then the counts of both tables at
  // 20 and 24 and their current entries at 28 and 32.
  EXPECT_EQ(Word(b, 0), 98);
  EXPECT_EQ(Word(b, 4), 36);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Word(b, 8 + 4 * i), 100);
  EXPECT_EQ(Word(b, 20), 5);
  EXPECT_EQ(Word(b, 24), 1);
  EXPECT_EQ(Word(b, 28), before[0].CurIndex);
  EXPECT_EQ(Word(b, 32), 0);
  // Each impact raster material carries its one curve table; the vector one none.
  EXPECT_EQ(b.size(), 36 + 5 * (792 + 1024) + 792);

  Tables.ClearMaterialSets(0, 1);
  Ui.ChooseFile(path);
  ASSERT_TRUE(Tables.ImportMaterials());
  ExpectTables(before);
  EXPECT_TRUE(Ui.Shown().empty());
}

TEST_F(MaterialFiles, ImportOfKnownNamesAsksAndNoKeepsTheEntry) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  const std::string path = Path("list.mtf");
  ASSERT_TRUE(Tables.WriteMaterials(path, false));
  // Changed after the file was written, so table and file disagree on this entry and a wrong
  // overwrite shows.
  Tables.Set(0).Materials[1].ZClrnce = 999;
  const auto before = Snapshot();
  // One refusal for each material in the file, five of table 0 and one of table 1.
  for (int i = 0; i < 6; ++i) Ui.Answer(IDNO);
  ASSERT_TRUE(Tables.ReadMaterials(path, true));
  ExpectTables(before);
  EXPECT_EQ(Ui.Shown().size(), 6u);
}

TEST_F(MaterialFiles, Co2TableIsRefusedForTheImpactFile) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  const std::string file = Tables.MaterialFile();
  ASSERT_TRUE(Tables.WriteMaterials(file, true));
  const std::string old = ReadText(file);
  TMaterialSet& r = Tables.Set(0);
  // Laser curves turn entry 0 into a laser material while the file is still the impact one; the
  // write must fail and leave the earlier file as it was.
  r.Materials[0].SetLaserCurves(false, 4000, 8000, 2500, 4500);
  EXPECT_FALSE(Tables.WriteMaterials(file, true));
  EXPECT_EQ(ReadText(file), old);
}

TEST_F(MaterialFiles, MaterialFileOfTheMachineKind) {
  // The first argument tells a laser from an impact machine, the second a diode (1) from a tube
  // (0).
  Tables.SetMaterialFile(false, 0);
  EXPECT_EQ(std::filesystem::path(Tables.MaterialFile()).filename(), "mtf122a1.kwv");
  Tables.SetMaterialFile(true, 0);
  EXPECT_EQ(std::filesystem::path(Tables.MaterialFile()).filename(), "mtl122a1.kwv");
  Tables.SetMaterialFile(true, 1);
  EXPECT_EQ(std::filesystem::path(Tables.MaterialFile()).filename(), "mtd122a1.kwv");
}

// Damaged files: the import names the file (and the field, when one failed) and changes
// nothing; nothing crashes.
TEST_F(MaterialFiles, DamagedImportsChangeNothing) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  const std::string good = Path("good.mtf");
  ASSERT_TRUE(Tables.WriteMaterials(good, false));
  const std::string g = ReadText(good);
  // The file still holds the earlier value, so if an import took entry 0 from a damaged file, the
  // 777 would be gone.
  Tables.Set(0).Materials[0].ZClrnce = 777;
  const auto before = Snapshot();

  std::string zeroCount = g;
  PutLe32(reinterpret_cast<uint8_t*>(zeroCount.data()) + 24, 0);
  std::string badMagic = g;
  PutLe32(reinterpret_cast<uint8_t*>(badMagic.data()), 97);
  std::string badStep = g;
  PutLe32(reinterpret_cast<uint8_t*>(badStep.data()) + 12, 100001);
  std::string badCur = g;
  // Table 0 has five entries, so its current index may be 0 to 4, and 5 is just past the end.
  PutLe32(reinterpret_cast<uint8_t*>(badCur.data()) + 28, 5);
  std::string badRecord = g;
  // The first record begins at 36, and this field lies 24 bytes into it.
  PutLe32(reinterpret_cast<uint8_t*>(badRecord.data()) + 36 + 24, -5);  // NPasses
  struct TCase {
    const char* Name;
    std::string Bytes;
    const char* Field;  // null: no field named
    int Questions = 0;  // materials after the bad one, whose names the table has
  };
  // The cuts fall at different depths: inside the header (20 of 36 bytes), inside the first record
  // (400 of 792), and 10 bytes into the curve table after it.
  const TCase cases[] = {
      {"empty", "", nullptr},
      {"short header", g.substr(0, 20), nullptr},
      {"table 1 count 0", zeroCount, "Wrong header"},
      {"magic", badMagic, "Wrong header"},
      {"step", badStep, "Wrong header"},
      {"current index", badCur, "Wrong header"},
      {"cut in a record", g.substr(0, 36 + 400), "Read material"},
      {"cut in a table", g.substr(0, 36 + 792 + 10), nullptr},
      {"bad field", badRecord, "NPasses", 4},
  };
  for (const TCase& c : cases) {
    const std::string path = Path("bad.mtf");
    WriteText(path, c.Bytes);
    const size_t shown = Ui.Shown().size() + c.Questions;
    // Even replacements the user agreed to must not reach the tables when another record of the
    // file is bad.
    for (int i = 0; i < c.Questions; ++i) Ui.Answer(IDYES);
    Ui.Answer(IDOK);
    EXPECT_FALSE(Tables.ReadMaterials(path, true)) << c.Name;
    ExpectTables(before);
    ASSERT_EQ(Ui.Shown().size(), shown + 1) << c.Name;
    const auto box = Ui.Shown().back();
    EXPECT_EQ(box.Caption, "Error");
    EXPECT_NE(box.Text.find("Errors found while reading file  \"bad.mtf\"."), std::string::npos)
        << c.Name;
    if (c.Field) {
      EXPECT_NE(box.Text.find(std::string("Wrong parameter: \"") + c.Field + "\""),
                std::string::npos)
          << c.Name << ": " << box.Text;
    }
  }
}

TEST_F(MaterialFiles, StartupWithABadHeaderBuildsDefaultsAndKeepsTheFile) {
  const std::string file = Tables.MaterialFile();
  // Exactly 36 bytes, so the header is complete and is refused for its contents, not its length.
  WriteText(file, std::string(36, '\x07'));
  Ui.Answer(IDOK);
  EXPECT_FALSE(Tables.ReadMaterials(file, false));
  EXPECT_EQ(Tables.Set(0).Count, 5);
  EXPECT_EQ(Tables.Set(0).Materials[0].NameStr(), "Dot mode curved");
  EXPECT_EQ(Tables.Set(1).Materials[0].NameStr(), "Impact engraving");
  EXPECT_FALSE(std::filesystem::exists(file));
  // The refused file is moved aside with its bytes unchanged, so falling back to the defaults does
  // not destroy it.
  EXPECT_EQ(ReadText(file + ".bad"), std::string(36, '\x07'));
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_NE(Ui.Shown()[0].Text.find("Wrong header"), std::string::npos);
  // The layer has the current entry.
  EXPECT_EQ(Layer().MaterialIndex, 0);
  EXPECT_EQ(Layer().Material.NameStr(), "Dot mode curved");
}

TEST_F(MaterialFiles, StartupWithoutAFileBuildsDefaultsQuietly) {
  EXPECT_FALSE(Tables.ReadMaterials(Tables.MaterialFile(), false));
  EXPECT_EQ(Tables.Set(0).Count, 5);
  EXPECT_TRUE(Ui.Shown().empty());
  EXPECT_FALSE(std::filesystem::exists(Tables.MaterialFile() + ".bad"));
}

TEST_F(MaterialFiles, HundredthMaterialIsRefused) {
  TMaterialSet& s = Tables.Set(0);
  for (int i = 1; i < MAX_MATERIALS; ++i) {
    TMaterial m = s.Materials[0];
    m.SetName("m" + std::to_string(i));
    ASSERT_TRUE(s.Append(m));
  }
  ASSERT_EQ(s.Count, 99);
  TMaterial extra = s.Materials[0];
  extra.SetName("the hundredth");
  Ui.Answer(IDOK);
  // No entry has this name, so storing it would need a new one, and the table is full.
  Tables.StoreLayerMaterial(Layer(), extra);
  ASSERT_EQ(Ui.Shown().size(), 1u);
  EXPECT_EQ(Ui.Shown()[0].Text, "Can not add new material.");
  EXPECT_EQ(s.Count, 99);
  // The layer is worked with the material it was given, as one of no table.
  EXPECT_EQ(Layer().MaterialIndex, -2);
  EXPECT_EQ(Layer().Material.NameStr(), "the hundredth");
}

TEST_F(MaterialFiles, EscInTheAddQuestionStopsTheRebuild) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  Tables.Set(0).Materials[0].ZClrnce = 999;
  Tables.Set(0).Materials[2].ZClrnce = 999;
  Ui.Answer(IDNO);  // keep the tables' materials
  // Entries 0 and 2 both differ from the defaults; cancelling at the first question must leave
  // both alone and keep the second question from being asked.
  Dialogs.AddAnswers = {IDCANCEL};
  EXPECT_FALSE(Tables.ResetMaterials(true, true));
  ASSERT_EQ(Dialogs.AddQuestions.size(), 1u);
  EXPECT_EQ(Dialogs.AddQuestions[0],
            "The material \"Dot mode curved\" already exists in a list. Change with a new one?");
  EXPECT_EQ(Tables.Set(0).Materials[0].ZClrnce, 999);
  EXPECT_EQ(Tables.Set(0).Materials[2].ZClrnce, 999);
}

TEST_F(MaterialFiles, YesForAllReplacesWithoutAskingAgain) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  Tables.Set(0).Materials[0].ZClrnce = 999;
  Tables.Set(0).Materials[2].ZClrnce = 999;
  Ui.Answer(IDNO);
  // One answer covers both changed entries, which return to the default 350.
  Dialogs.AddAnswers = {ID_YES_FOR_ALL};
  EXPECT_TRUE(Tables.ResetMaterials(true, true));
  EXPECT_EQ(Dialogs.AddQuestions.size(), 1u);
  EXPECT_EQ(Tables.Set(0).Materials[0].ZClrnce, 350);
  EXPECT_EQ(Tables.Set(0).Materials[2].ZClrnce, 350);
}

}  // namespace

namespace {

using MaterialTableEdits = TMaterialTablesTest;

TEST_F(MaterialTableEdits, NoTableIsWrittenEmpty) {
  Tables.Table(1).Clear();
  const std::string path = Home.File("empty.mtf");
  ASSERT_TRUE(Tables.WriteMaterials(path, false));
  const std::string b = ReadText(path);
  ASSERT_GE(b.size(), 36u);
  // Offset 24 holds table 1's count; a 0 there would make the import refuse the header, so a
  // cleared table is written with one material.
  EXPECT_EQ(GetLe32(reinterpret_cast<const uint8_t*>(b.data()) + 24), 1);
  // And the file reads back.
  EXPECT_TRUE(Tables.ReadMaterials(path, true));
}

TEST_F(MaterialTableEdits, DeletingTheOnlyMaterialLeavesNewMaterial) {
  TMaterialSet& s = Tables.Set(0);
  s.Materials[0].SetName("only");
  Tables.DeleteMaterial(0, false);
  // A table does not stay empty: deleting its last entry puts a fresh one in its place, and the
  // layer points at that.
  ASSERT_EQ(s.Count, 1);
  EXPECT_EQ(s.Materials[0].NameStr(), "New_Material");
  EXPECT_EQ(Layer().MaterialIndex, 0);
}

TEST_F(MaterialTableEdits, DeletingTheLayersEntrySelectsTheNextOne) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  Tables.SelectMaterial(4, true, false);
  Tables.DeleteMaterial(4, false);
  EXPECT_EQ(Tables.Set(0).Count, 4);
  // The deleted entry was the last of five, so the layer goes to the new last one, 3.
  EXPECT_EQ(Layer().MaterialIndex, 3);
  EXPECT_EQ(Layer().Material.NameStr(), "Amplitude");
}

TEST_F(MaterialTableEdits, StoreLayerMaterialReplacesTheEntryOfItsName) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  TMaterial m = Tables.Set(0).Materials[3];
  m.ZClrnce = 555;
  Tables.StoreLayerMaterial(Layer(), m);
  EXPECT_EQ(Tables.Set(0).Count, 5);
  EXPECT_EQ(Tables.Set(0).Materials[3].ZClrnce, 555);
  EXPECT_EQ(Layer().MaterialIndex, 3);
  EXPECT_EQ(Layer().Material.ZClrnce, 555);
}

}  // namespace

TEST_F(MaterialFiles, APipeImportedOrReadAtStartIsRefusedAtOnce) {
  ASSERT_TRUE(Tables.ResetMaterials(false, false));
  const auto before = Snapshot();
  {
    // On POSIX systems opening a named pipe for reading normally waits for a writer, so a plain
    // open would hang here.
    TNamedPipe pipe(Path("pipe.mtf"));
    ASSERT_TRUE(pipe.Made());
    Ui.Answer(IDOK);
    bool read = true;
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { read = Tables.ReadMaterials(pipe.Path, true); }));
    EXPECT_FALSE(read);
    ExpectTables(before);
    ASSERT_EQ(Ui.Shown().size(), 1u);
    EXPECT_NE(Ui.Shown()[0].Text.find("\"pipe.mtf\""), std::string::npos);
  }
  // The tables' own file as a pipe at start: the defaults, without a word.
  TNamedPipe pipe(Tables.MaterialFile());
  ASSERT_TRUE(pipe.Made());
  EXPECT_TRUE(pipe.ReturnsAtOnce([&] { Tables.ReadMaterials(pipe.Path, false); }));
  EXPECT_EQ(Tables.Set(0).Count, 5);
  // Still the one box from the import above.
  EXPECT_EQ(Ui.Shown().size(), 1u);
}
