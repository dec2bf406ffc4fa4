// The "Frequency Inverter" page apart from its window: a typed text per field against the word
// it stores or the message that refuses it, the current-control check of OK, the range text,
// what the page shows of a model that does not read, and the model list's name rules, Add and
// Delete.

#include "options/inverter_page.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/options/inverter_models.h"
#include "common/options/options_record.h"
#include "common/setup/setup_state.h"

namespace {

// A default record with the seven built-in models in its list and inverter control switched on.
// The tests that need another current model set CurInvModel before filling the page.
TOptions WithBuiltIns() {
  TOptions o;
  o.SetDefaults(1, 0);
  InitInvModels(o, true);
  o.IsSpndCtl = 1;
  return o;
}

struct TInvFieldCase {
  // The control whose text is replaced, and the one a refusal has to name.
  int Control;
  const char* Text;
  int Message;  // 0: taken
  // An index into the model's flat word array. A command takes several neighbouring words, so a
  // case can check one part of the typed text.
  int Word;     // the word checked when taken
  int Want;
};

TEST(InverterPage, TypedTextsAreStoredOrRefused) {
  // Speed is stored in tens: "9605" is cut to 960, and "115209" still passes as 11520 while
  // "115210" does not. The frequency field is in rpm and bound to the limits in Hz, so 100 and 400
  // Hz allow 6000 to 24000. Error code, stop and initialisation texts are lists whose parts go to
  // consecutive words: the initialisation starts at word 40, so the second value of two pairs is
  // word 43. Parts left out are stored as INV_NO_REGISTER.
  const std::vector<TInvFieldCase> cases = {
      {IDC_INV_SPEED, "9600", 0, 5, 960},
      {IDC_INV_SPEED, "9605", 0, 5, 960},
      {IDC_INV_SPEED, "115209", 0, 5, 11520},
      {IDC_INV_SPEED, "115210", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_SPEED, "599", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_SPEED, "99999999999999", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_SPEED, "", MSG_INV_MUST_BE_SET, 0, 0},
      {IDC_INV_ADDRESS, "0x10", 0, 4, 16},
      {IDC_INV_ADDRESS, "256", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_ADDRESS, "  ", MSG_INV_MUST_BE_SET, 0, 0},
      {IDC_INV_ADDRESS, "abc", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_TIMEOUT, "10000", 0, 7, 10000},
      {IDC_INV_TIMEOUT, "0", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_RETRIES, "1001", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_FMIN, "0", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_FMAX, "99", MSG_WRONG_VALUE, 0, 0},  // below Fmin 100
      {IDC_INV_K_F1, "0", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_FREQUENCY, "24000", 0, 12, 24000},
      {IDC_INV_FREQUENCY, "24001", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_FREQUENCY, "5999", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_REQUEST_TIME, "19", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_REQUEST_TIME, "20", 0, 15, 20},
      {IDC_INV_CURRENT_LEVEL, "100", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_FN03, "3", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_SET_F, "", 0, 34, INV_NO_REGISTER},
      {IDC_INV_RESET_FAULT, "", 0, 36, INV_NO_REGISTER},
      {IDC_INV_ERROR_CODE, "", 0, 20, INV_NO_REGISTER},
      {IDC_INV_ERROR_CODE, "0x2001", 0, 21, INV_NO_REGISTER},  // the register alone
      {IDC_INV_READ_F, " ", 0, 22, INV_NO_REGISTER},
      {IDC_INV_STOP, "", MSG_INV_MUST_BE_SET, 0, 0},
      {IDC_INV_STOP, "0x1001", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_STOP, "0x1001,,,3", 0, 33, 3},
      {IDC_INV_START_CW, "0x1001,1", 0, 26, INV_NO_REGISTER},
      {IDC_INV_START_CW, "0x1001", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_START_CW, "0x1001,1,0x1002", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_START_CW, "0x1001,1,0x1002,fhz,junk", 0, 27, INV_VAL_FHZ},
      {IDC_INV_START_CW, "0x1001,FHZ", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_START_CW, "0x1001,65530", MSG_WRONG_VALUE, 0, 0},  // no written form
      {IDC_INV_RESET_FAULT, "0x1001,65536", MSG_WRONG_VALUE, 0, 0},
      {IDC_INV_INIT, "", 0, 40, INV_NO_REGISTER},
      {IDC_INV_INIT, "0xF000,2\n0xF002,1", 0, 43, 1},
      {IDC_INV_INIT, "0xF000", MSG_WRONG_VALUE, 0, 0},
  };
  for (const TInvFieldCase& c : cases) {
    TOptions o = WithBuiltIns();
    // The page is filled from a valid model first and one text is replaced after that, so a
    // refusal can be traced to this text.
    TPageState s = InvPageFill(o);
    s.Choices[IDC_INV_ACTIVE] = 1;
    s.Texts[c.Control] = c.Text;
    const TOptions before = o;
    // The last argument is true for OK, which adds the checks that merely choosing another model
    // does not make.
    const TPageRefusal r = GatherInvPage(o, s, true);
    if (c.Message) {
      EXPECT_EQ(r.Control, c.Control) << c.Text;
      EXPECT_EQ(r.Message, c.Message) << c.Text;
      // A refused page leaves the stored list as it was, with no half-taken model.
      EXPECT_EQ(o.InvModels, before.InvModels) << c.Text;
      continue;
    }
    ASSERT_FALSE(r) << c.Control << " " << c.Text << ": " << r.Message;
    EXPECT_EQ(o.InvModel.Word(c.Word), c.Want) << c.Text;
    // What was stored is read back and compared with the model in use, so the written form must
    // lose none of the words.
    TInvModel back;
    ASSERT_TRUE(ParseInvModelData(o.InvModels[0], back)) << o.InvModels[0].Data;
    EXPECT_EQ(back, o.InvModel) << c.Text;
  }
}

TEST(InverterPage, InitialisationListHoldsNinePairs) {
  std::string nine, nineteen;
  for (int i = 0; i < 19; ++i) {
    // The digits come from a decimal count but are read as hexadecimal because of the prefix: the
    // ninth register is 0x1008. The trailing comma and space after the last pair must be
    // tolerated.
    std::string pair = "0x" + std::to_string(1000 + i) + "," + std::to_string(i) + ", ";
    if (i < 9) nine += pair;
    nineteen += pair;
  }
  TOptions o = WithBuiltIns();
  TPageState s = InvPageFill(o);
  s.Choices[IDC_INV_ACTIVE] = 1;
  s.Texts[IDC_INV_INIT] = nine;
  ASSERT_FALSE(GatherInvPage(o, s, true));
  // The list starts at word 40 with two words per pair, so the ninth pair's register is at 40 + 2
  // * 8 = 56.
  EXPECT_EQ(o.InvModel.Word(56), 0x1008);
  s.Texts[IDC_INV_INIT] = nineteen;
  const TPageRefusal r = GatherInvPage(o, s, true);
  EXPECT_EQ(r.Control, IDC_INV_INIT);
  EXPECT_EQ(r.Message, MSG_INV_TOO_MANY_INIT);
}

TEST(InverterPage, CurrentControlNeedsTheCurrentRegisterOnOkOnly) {
  TOptions o = WithBuiltIns();
  TPageState s = InvPageFill(o);
  s.Choices[IDC_INV_ACTIVE] = 1;
  s.Choices[IDC_INV_CURRENT_CTL] = 1;
  // The register text is emptied while the control that depends on it stays on. Both are valid
  // alone; the combination is what OK refuses.
  s.Texts[IDC_INV_READ_CURRENT] = "";
  EXPECT_FALSE(GatherInvPage(o, s, false)) << "choosing another model passes";
  const TPageRefusal r = GatherInvPage(o, s, true);
  // The refusal names the check box, not the empty register field, since an empty register is
  // allowed as long as current control is off.
  EXPECT_EQ(r.Control, IDC_INV_CURRENT_CTL);
  EXPECT_EQ(r.Message, MSG_INV_NO_CURRENT_REG);
  s.Choices[IDC_INV_CURRENT_CTL] = 0;
  EXPECT_FALSE(GatherInvPage(o, s, true));
}

TEST(InverterPage, TheFirstBuiltInIsShownAndReadBackUnchanged) {
  TOptions o = WithBuiltIns();
  TPageState s = InvPageFill(o);
  s.Choices[IDC_INV_ACTIVE] = 1;
  EXPECT_EQ(s.Text(IDC_INV_SPEED), "9600");
  EXPECT_EQ(s.Text(IDC_INV_FMIN), "100");
  EXPECT_EQ(s.Text(IDC_INV_ERROR_CODE), "0x2001,0");
  EXPECT_EQ(s.Text(IDC_INV_START_CW), "0x1001,1");
  // Values that stand for a model limit are shown by name, such as fmax, and not as the number
  // they have at the moment. Reading the page must turn the names back into the same words, which
  // the comparison below depends on.
  EXPECT_EQ(s.Text(IDC_INV_INIT),
            "0xF000,2, 0xF002,1002, 0xF004,fmax, 0xF003,fmin, "
            "0xF00C,4000, 0xF00D,220, 0xF105,1");
  EXPECT_EQ(s.Choice(IDC_INV_REQUEST), 1);
  TInvModel first;
  ASSERT_TRUE(ParseInvModelData(BuiltInInvModel(0), first));
  // Nothing was edited, so OK has to give back the model that was shown.
  ASSERT_FALSE(GatherInvPage(o, s, true));
  EXPECT_EQ(o.InvModel, first);
  // Every built-in model passes through the page unchanged.
  for (int i = 0; i < N_BUILTIN_INV_MODELS; ++i) {
    // InvPageFill shows the model that CurInvModel points to, and GatherInvPage stores into the
    // same entry, so the index must be set before both.
    o.CurInvModel = i;
    TInvModel before, after;
    ASSERT_TRUE(ParseInvModelData(o.InvModels[static_cast<size_t>(i)], before));
    TPageState shown = InvPageFill(o);
    shown.Choices[IDC_INV_ACTIVE] = 1;
    ASSERT_FALSE(GatherInvPage(o, shown, true)) << i;
    // Parsed models are compared and not their data strings, because the same model could be
    // written in a slightly different form.
    ASSERT_TRUE(ParseInvModelData(o.InvModels[static_cast<size_t>(i)], after));
    EXPECT_EQ(after, before) << i;
  }
}

TEST(InverterPage, AModelThatDoesNotReadShowsTheDefaultsAndIsWrittenAnew) {
  for (const char* data : {"1,960,zz", "", "1,,  ,960", "\x01\xff,,,,,", "1,960,0,50,5,100,4"}) {
    TOptions o = WithBuiltIns();
    // The entry is damaged after the list has been set up, so the page meets it as it would a bad
    // stored record.
    o.InvModels[2].Data = data;
    o.CurInvModel = 2;
    if (std::string(data).empty()) continue;  // an empty string reads as the defaults
    TPageState s = InvPageFill(o);
    EXPECT_EQ(s.Text(IDC_INV_SPEED), "96000") << data;
    EXPECT_EQ(s.Text(IDC_INV_ADDRESS), "1");
    EXPECT_EQ(s.Text(IDC_INV_STOP), "");
    // Kept to show that the unreadable entry stays as it is until the page is accepted; showing
    // the defaults alone replaces nothing.
    const TInvModelEntry stored = o.InvModels[2];
    // Switching the inverter off does not relax the checks: the missing start command is refused
    // either way.
    for (int active : {0, 1}) {
      s.Choices[IDC_INV_ACTIVE] = active;
      const TPageRefusal r = GatherInvPage(o, s, true);
      EXPECT_EQ(r.Control, IDC_INV_START_CW) << "the default record has no start command";
      EXPECT_EQ(r.Message, MSG_INV_MUST_BE_SET);
      EXPECT_EQ(o.InvModels[2], stored);
    }
    s.Texts[IDC_INV_SPEED] = "9600";
    // Both start commands and the stop command have to be filled in, because the default record
    // leaves them empty and OK requires them.
    s.Texts[IDC_INV_START_CW] = s.Texts[IDC_INV_START_CCW] = s.Texts[IDC_INV_STOP] = "0x1000,1";
    ASSERT_FALSE(GatherInvPage(o, s, true)) << data;
    TInvModel back;
    EXPECT_TRUE(ParseInvModelData(o.InvModels[2], back)) << o.InvModels[2].Data;
    EXPECT_EQ(back.NameStr(), "PI9000");
  }
}

TEST(InverterPage, RangeText) {
  // The fields are in Hz and the text in rpm, so each limit is multiplied by 60: 100 becomes 6000
  // and 400 becomes 24000.
  EXPECT_EQ(InvRangeText("100", "400"), " 6000..24000 rpm");
  // Spaces around the numbers are ignored, and equal limits are a valid range of one speed.
  EXPECT_EQ(InvRangeText(" 5 ", "5"), " 300..300 rpm");
  // No text is shown when a limit is zero, empty, not a whole number or too large, or when the
  // lower one is above the upper.
  for (const auto& [lo, hi] :
       {std::pair{"0", "400"}, std::pair{"100", "99"}, std::pair{"", "400"},
        std::pair{"1.5", "400"}, std::pair{"100", "x"}, std::pair{"100", "99999999999"}})
    EXPECT_EQ(InvRangeText(lo, hi), "") << lo << ".." << hi;
}

TEST(InverterPage, TheModelIsTakenWithActiveOffAsWithActiveOn) {
  for (int active : {0, 1}) {
    TOptions o = WithBuiltIns();
    // Set to the opposite of what the page will say, so the check below proves that the value was
    // taken from the page.
    o.IsSpndCtl = 1 - active;
    o.CurInvModel = 1;
    // Cleared so that the model in use can match the stored one at the end only if GatherInvPage
    // has filled it in.
    o.InvModel = TInvModel{};
    TPageState s = InvPageFill(o);
    s.Choices[IDC_INV_ACTIVE] = active;
    s.Texts[IDC_INV_SPEED] = "19200";
    s.Texts[IDC_INV_MANUAL] = "typed";
    ASSERT_FALSE(GatherInvPage(o, s, true)) << active;
    EXPECT_EQ(o.IsSpndCtl, active);
    TInvModel stored;
    ASSERT_TRUE(ParseInvModelData(o.InvModels[1], stored)) << o.InvModels[1].Data;
    EXPECT_EQ(stored.Word(5), 1920) << active;
    EXPECT_EQ(o.InvModels[1].ManualSet, "typed");
    EXPECT_EQ(o.InvModel, stored) << "the model in use is the one shown";
  }
}

TEST(InverterPage, AnEmptyListTakesOnlyTheTwoCheckBoxes) {
  TOptions o = WithBuiltIns();
  while (o.NInvModel > 0) DeleteInvModel(o);
  // With no models left the index rests at 0, which then points to no entry. Code that uses it has
  // to look at NInvModel first.
  EXPECT_EQ(o.CurInvModel, 0);
  const TInvModel kept = o.InvModel;
  TPageState s;
  s.Choices[IDC_INV_ACTIVE] = 0;
  s.Choices[IDC_INV_WRITE_FILE] = 1;
  // This text would be refused if a model were there to take it. With an empty list the fields are
  // not read, so OK still succeeds.
  s.Texts[IDC_INV_SPEED] = "garbage";
  ASSERT_FALSE(GatherInvPage(o, s, true));
  EXPECT_EQ(o.IsSpndCtl, 0);
  EXPECT_EQ(o.IsSpndACtlWriteFile, 1);
  // The model in use outlives the list: deleting the entries and pressing OK both leave it alone.
  EXPECT_EQ(o.InvModel, kept);
}

struct TInvNameCase {
  // True for a model being added, false for renaming the current one, whose own entry is then left
  // out of the search for a taken name.
  bool IsNew;
  const char* Name;
  const char* Manuf;
  int Message;
  const char* WantName;
  const char* WantManuf;
};

TEST(InverterPage, ModelNames) {
  // Names and makers are cleaned before they are judged. A comma would clash with the separators,
  // so it becomes "_" in a name and a space in a maker. A name is cut to seven bytes, but not
  // inside a character: four characters of two bytes each keep three, which is six bytes.
  const std::vector<TInvNameCase> cases = {
      {true, "ab,c", " Maker, Inc ", 0, "ab_c", "Maker  Inc"},
      {true, "ABCDEFGH", "", 0, "ABCDEFG", ""},
      {true, "", "x", MSG_INV_NAME_EMPTY, "", ""},
      {true, "   ", "x", MSG_INV_NAME_EMPTY, "", ""},
      {true, "e500", "", MSG_INV_NAME_TAKEN, "", ""},
      {false, "e500", "", 0, "e500", ""},  // the current model keeps its own name
      {false, "pi130", "", MSG_INV_NAME_TAKEN, "", ""},
      {true, "\xd0\x9f\xd0\x9f\xd0\x9f\xd0\x9f", "", 0, "\xd0\x9f\xd0\x9f\xd0\x9f", ""},
  };
  const TOptions o = WithBuiltIns();
  for (const TInvNameCase& c : cases) {
    // CheckInvModelName edits both strings in place, so the case's texts are copied and the
    // cleaned results are read from the same variables.
    std::string name = c.Name, manuf = c.Manuf;
    EXPECT_EQ(CheckInvModelName(o, c.IsNew, name, manuf), c.Message) << c.Name;
    if (c.Message) continue;
    EXPECT_EQ(name, c.WantName);
    EXPECT_EQ(manuf, c.WantManuf);
  }
}

TEST(InverterPage, AddCopiesTheCurrentModelUpToFifty) {
  TOptions o = WithBuiltIns();
  // The last built-in model. The new entry goes to the end of the list and becomes current, taking
  // its data and manual settings from the model that was current before.
  o.CurInvModel = 6;
  ASSERT_TRUE(AddInvModel(o, "NEW", "Me"));
  EXPECT_EQ(o.NInvModel, 8);
  EXPECT_EQ(o.CurInvModel, 7);
  EXPECT_EQ(o.InvModels[7].Data, o.InvModels[6].Data);
  EXPECT_EQ(o.InvModels[7].ManualSet, o.InvModels[6].ManualSet);
  EXPECT_EQ(InvModelLine(o, 7), "NEW, Me");
  ASSERT_TRUE(AddInvModel(o, "BARE", ""));
  // Without a maker the line is the name alone, with no comma left hanging.
  EXPECT_EQ(InvModelLine(o, 8), "BARE");
  while (o.NInvModel < MAX_INV_MODELS) ASSERT_TRUE(AddInvModel(o, "M", ""));
  // A full list refuses the addition and leaves the count unchanged, so the caller has to look at
  // the result.
  EXPECT_FALSE(AddInvModel(o, "FULL", ""));
  EXPECT_EQ(o.NInvModel, MAX_INV_MODELS);
}

TEST(InverterPage, DeleteMakesTheNextModelCurrent) {
  TOptions o = WithBuiltIns();
  o.CurInvModel = 2;
  DeleteInvModel(o);
  EXPECT_EQ(o.NInvModel, 6);
  EXPECT_EQ(o.CurInvModel, 2);
  // The later entries move down by one, so the index stays 2 while the model behind it is the next
  // one.
  EXPECT_EQ(o.InvModels[2].Name, "YL620");
  // The slot freed at the end is reset to an empty entry, so no copy of the moved model stays
  // behind the count.
  EXPECT_EQ(o.InvModels[6], TInvModelEntry{});
  // Index 5 is now the last of six. After deleting it there is no next model, so the index has to
  // step back to 4.
  o.CurInvModel = 5;
  DeleteInvModel(o);
  EXPECT_EQ(o.CurInvModel, 4) << "the last one gone, the one before it";
  EXPECT_EQ(o.InvModels[4].Name, "H100");
}

TEST(InverterPage, MarksFollowTheDifferenceBits) {
  std::map<int, int32_t> bits;
  // A control may appear in more than one mark, so its bits are joined. A control with no mark
  // reads as 0 from the map and fails its check below.
  for (const TPageMark& m : InvPageMarks()) bits[m.Control] |= m.Bits;
  EXPECT_EQ(bits[IDC_INV_MODEL_LABEL], 1);
  EXPECT_EQ(bits[IDC_INV_ADDRESS], 1 << 1);
  EXPECT_EQ(bits[IDC_INV_SPEED], 1 << 2);
  EXPECT_EQ(bits[IDC_INV_FORMAT_LABEL], 1 << 3);
  EXPECT_EQ(bits[IDC_INV_DIRECTION_LABEL], 1 << 10);
  EXPECT_EQ(bits[IDC_INV_FN03], 1 << 15);
  EXPECT_EQ(bits[IDC_INV_ERROR_CODE], 1 << 16);
  EXPECT_EQ(bits[IDC_INV_READ_CURRENT], 1 << 18);
  EXPECT_EQ(bits[IDC_INV_RESET_FAULT], 1 << 23);
  EXPECT_EQ(bits[IDC_INV_INIT], 1 << 24);
  EXPECT_EQ(bits[IDC_INV_ACTIVE], 1 << 25);
}

}  // namespace
