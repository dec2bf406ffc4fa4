/*
 * Holds the option tables to the code that relies on them: defaults, the configuration file, the
 * setup block and the partial copies between records. The tests walk the rows and reach each
 * option through the member pointer in its row, so a new row is covered without a new test.
 * TableValueOf and SetTableValue reduce every option to a double, which lets one loop handle
 * numbers and texts alike. ForEachTable runs the same generic code over the main, scan and mill
 * model tables, each with its own record type.
 */
#include "common/options/option_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/cfg_test_folder.h"
#include "common/config/config_file.h"
#include "common/config/relief_step_table.h"
#include "common/config/config_read_err.h"
#include "common/config/config_reader.h"
#include "common/config/config_writer.h"
#include "common/options/drive_defaults.h"
#include "common/options/mill_model_options.h"
#include "common/options/options_record.h"
#include "common/options/scan_options.h"
#include "common/setup/setup_state.h"

namespace {

struct TTableBoard {
  int Board, Drive;
};
constexpr TTableBoard kTableBoards[] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}};

// A numeric option's value as a double; a text's length.
template <class R>
double TableValueOf(const TOptionRow<R>& d, const R& o) {
  // The field is a variant of member pointers, so the branch is picked at compile time for each
  // pointer type; a row with no member reads as 0.
  return std::visit(
      [&](auto field) -> double {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::monostate>) {
          return 0;
        } else if constexpr (std::is_same_v<F, std::string R::*>) {
          return static_cast<double>((o.*field).size());
        } else {
          return static_cast<double>(o.*field);
        }
      },
      d.Field);
}

// Inverse of TableValueOf: a text becomes v letters, so its length reads back as v. A row with no
// member is left alone.
template <class R>
void SetTableValue(const TOptionRow<R>& d, R& o, double v) {
  std::visit(
      [&](auto field) {
        using F = decltype(field);
        if constexpr (std::is_same_v<F, std::string R::*>) {
          o.*field = std::string(static_cast<size_t>(v), 'k');
        } else if constexpr (!std::is_same_v<F, std::monostate>) {
          o.*field = static_cast<std::remove_reference_t<decltype(o.*field)>>(v);
        }
      },
      d.Field);
}

// Two values unlike each other that the option may hold in the record.
template <class R>
std::vector<double> ValuesToTry(const TOptionRow<R>& d, const TOptions& o) {
  switch (d.Form) {
    case TCfgForm::ReliefStep:
      return {gReliefStepTable.Steps.front(), gReliefStepTable.Steps.back()};
    case TCfgForm::DividerWord: return {0, 0x4444};
    // The upper end is not in the row; it is the Z limit held in the record itself.
    case TCfgForm::IntToZLimit: return {d.Min, static_cast<double>(o.ZCtl.Val[ZCTL_Z_LIMIT_FIELD])};
    case TCfgForm::Port: return {0, 7};
    case TCfgForm::Text:
    case TCfgForm::GNoiseMask: return {1, d.Max};
    default: return {d.Min, d.Max};
  }
}

template <class R>
bool InKeyedTable(const TOptionRow<R>& d) {
  // Rows of these two forms are skipped by the file round trip.
  return d.Form != TCfgForm::Special && d.Form != TCfgForm::None;
}

// Calls f with each table and the record or block of the options it describes.
template <class F>
void ForEachTable(TOptions& o, F f) {
  f(OptionTable(), o);
  f(ScanOptionTable(), o.ScanOpt);
  f(MillModelOptionTable(), o.MillMdlOpt);
}

template <class R>
void ExpectEveryDefaultInRange(std::span<const TOptionRow<R>> rows, const R& r,
                               const TOptions& o) {
  for (const TOptionRow<R>& d : rows) {
    const double v = TableValueOf(d, r);
    // A divider word is judged by IsValidHStep rather than by a lowest and highest value.
    if (d.Form == TCfgForm::DividerWord) {
      EXPECT_TRUE(IsValidHStep(static_cast<int>(v))) << d.Key;
    } else if (d.Form == TCfgForm::IntToZLimit) {
      EXPECT_GE(v, d.Min) << d.Key;
      EXPECT_LE(v, o.ZCtl.Val[ZCTL_Z_LIMIT_FIELD]) << d.Key;
    } else if (d.HasRange()) {
      EXPECT_GE(v, d.Min) << d.Key;
      EXPECT_LE(v, d.Max) << d.Key;
    }
  }
}

TEST(OptionTable, EveryDefaultOfEveryBoardAndMillPresetLiesInItsRange) {
  for (const TTableBoard& p : kTableBoards) {
    SCOPED_TRACE(testing::Message() << "board " << p.Board << ", drive " << p.Drive);
    TOptions o;
    o.SetDefaults(p.Board, p.Drive);
    // The main record goes along with each block because the Z limit is kept there, even when the
    // rows describe scan or mill options.
    ForEachTable(o, [&](auto rows, auto& r) { ExpectEveryDefaultInRange(rows, r, o); });
    for (int type = 1; type <= 2; ++type) {
      SCOPED_TRACE(testing::Message() << "milling preset " << type);
      o.MDriveType = type;
      // Applies the preset named by MDriveType. The record is not reset between presets, so the
      // second is applied on top of the first.
      RecalcMachineCfg(o, 1);
      ExpectEveryDefaultInRange(OptionTable(), o, o);
      EXPECT_EQ(o.FindDriveTypeDefaults(), type);
    }
  }
}

TEST(OptionTable, DefaultsFollowTheTableOnEveryBoard) {
  for (const TTableBoard& p : kTableBoards) {
    TOptions o;
    o.SetDefaults(p.Board, p.Drive);
    ForEachTable(o, [&](auto rows, auto& r) {
      for (const auto& d : rows) {
        // The board and drive are the ones asked for.
        if (d.Default.Derived || d.Key == std::string("BoardIC") ||
            d.Key == std::string("DriveIC"))
          continue;
        if (d.Default.Text) {
          EXPECT_EQ(OptionValue<std::string>(d, r), d.Default.Text) << d.Key;
        } else {
          // The expected default depends on the board alone, so drive variants of one board must
          // agree on every row that reaches this check.
          EXPECT_EQ(TableValueOf(d, r), d.Default.For(p.Board)) << d.Key << " on board " << p.Board;
        }
      }
    });
  }
}

// The text the writer makes of one section, and what the reader makes of it in a new record.
TOptions WriteAndReadSection(unsigned section, const TOptions& written) {
  // VisitCfgSection serves both directions and fills the record when given a reader, so the writer
  // gets a copy of the const input.
  TOptions copy = written;
  std::string text;
  TCfgWriter writer(text);
  VisitCfgSection(section, writer, copy);
  TOptions back;
  gCfgReadErr.Clear();
  // The stream reads straight from the buffer of text, which must stay alive and unchanged until
  // fclose.
  std::FILE* f = fmemopen(text.data(), text.size(), "r");
  EXPECT_NE(f, nullptr);
  if (!f) return back;
  TCfgReader reader(f, false);
  VisitCfgSection(section, reader, back);
  std::fclose(f);
  EXPECT_FALSE(gCfgReadErr.IsError) << gCfgReadErr.FirstWrongKey;
  gCfgReadErr.Clear();
  return back;
}

using OptionTableFile = TCfgTest;

TEST_F(OptionTableFile, EveryKeyIsWrittenAndReadBackAtBothEndsOfItsRange) {
  // The scan steps a relief of 0.1 mm by 0.05 mm motor steps allows.
  gReliefStepTable.Build(1600, 800);
  // Taking front() or back() of an empty list is undefined, so the test must stop here if no steps
  // were built.
  ASSERT_FALSE(gReliefStepTable.Steps.empty());
  TOptions o;
  // Without a mask file the grain mask switch reads back off.
  o.StrGNoiseExtMask = "mask.bmp";
  const TOptions start = o;
  ForEachTable(o, [&](auto rows, auto& r) {
    for (const auto& d : rows) {
      if (!InKeyedTable(d)) continue;
      for (double v : ValuesToTry(d, start)) {
        // Undoes the previous value. r refers to o or to a block inside it, so this assignment
        // resets r as well.
        o = start;
        SetTableValue(d, r, v);
        TOptions back = WriteAndReadSection(d.Section, o);
        // Keys only written read back as 0.
        const double expected = d.Form == TCfgForm::WrittenOnly ? 0 : v;
        ForEachTable(back, [&](auto backRows, auto& backRecord) {
          // The inner loop passes all three tables, but a row's member pointer fits only its own
          // record type; the other pairings would not compile.
          if constexpr (std::is_same_v<decltype(backRows), decltype(rows)>) {
            EXPECT_EQ(TableValueOf(d, backRecord), expected) << d.Key << " = " << v;
          }
        });
      }
    }
  });
}

TEST(OptionTable, EveryValueOfTheSetupBlockCrossesItAndBackAtItsOffset) {
  for (const TOptionDef& d : OptionTable()) {
    if (!d.InSetupBlock()) continue;
    TOptions o;
    // A flag is a single bit in the block, so only 0 and 1 can survive the trip.
    const std::vector<double> values = d.SetupFlag ? std::vector<double>{0, 1} : ValuesToTry(d, o);
    for (double v : values) {
      SetTableValue(d, o, v);
      TSetupState s;
      LoadSetupFromOptions(s, o);
      const TSetupBytes bytes = SerializeSetupState(s);
      if (d.SetupField) {
        // Going through int32_t keeps negative values defined: -1 becomes 0xFFFFFFFF, whereas
        // converting a negative double directly to unsigned is undefined.
        const uint32_t u = static_cast<uint32_t>(static_cast<int32_t>(v));
        for (size_t i = 0; i < 4; ++i)
          EXPECT_EQ(bytes[d.SetupOffset + i], static_cast<uint8_t>(u >> (8 * i))) << d.Key;
      } else {
        EXPECT_EQ((s.Flags & d.SetupFlag) != 0, v != 0) << d.Key;
      }
      EXPECT_TRUE(CheckSetupState(DeserializeSetupState(bytes))) << d.Key << " = " << v;
      TOptions back;
      CopySetupFieldsToOptions(DeserializeSetupState(bytes), back);
      EXPECT_TRUE(SameOption(d, back, o)) << d.Key << " = " << v;
    }
  }
}

TEST(OptionTable, TheSetupBlockCheckRefusesAValueJustOutsideItsRange) {
  TOptions o;
  // A block the defaults produce; each case below changes one field of a copy, so a refusal can be
  // pinned on that field.
  TSetupState good;
  LoadSetupFromOptions(good, o);
  for (const TOptionDef& d : OptionTable()) {
    if (!d.SetupField || !d.HasRange()) continue;
    // For a range of 0 to 10 this would try -1 and 11.
    for (double v : {d.Min - 1, d.Max + 1}) {
      TSetupState s = good;
      s.*d.SetupField = static_cast<int32_t>(v);
      EXPECT_FALSE(CheckSetupState(s)) << d.Key << " = " << v;
    }
  }
}

TEST(OptionTable, MachineCopyTakesTheMachinePartAndDxfCopyTheDxfSection) {
  for (const TOptionDef& d : OptionTable()) {
    if (std::holds_alternative<std::monostate>(d.Field)) continue;
    TOptions src;
    const TOptions before;
    // One more than the default, or one letter longer for a text; range does not matter because
    // only copying and comparing are tested.
    SetTableValue(d, src, TableValueOf(d, before) + 1);
    ASSERT_FALSE(SameOption(d, src, before)) << d.Key;
    EXPECT_FALSE(src == before) << d.Key;

    TOptions machine = before;
    machine.CopyMachinePart(src);
    // Works both ways: a machine option must arrive, and any other must keep its old value. The
    // DXF check below does the same by section.
    EXPECT_EQ(SameOption(d, machine, src), d.MachinePart) << d.Key;
    TOptions dxf = before;
    dxf.CopyDxfImport(src);
    EXPECT_EQ(SameOption(d, dxf, src), d.Section == CFG_DXF_IMPORT) << d.Key;
    TOptions whole;
    whole = src;
    EXPECT_TRUE(whole == src) << d.Key;
  }
}

}  // namespace
