// The work list file as the work thread writes it: the start record, its completion or removal
// at the job's end, the records that are not this job's, and files that are damaged, cut short
// or cannot be made. The file is read back by the tests' own reader.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/worklist/work_log_file.h"
#include "support/file_contents.h"
#include "support/temp_folder.h"
#include "support/work_list_file.h"

namespace {

// Times in the records are whole seconds, while the time worked is given in milliseconds.
constexpr int64_t kWlNow = 1'700'000'000;
constexpr int kWlExitDone = 1;
constexpr int kWlExitStop = 3;

// The total area is fixed at 1000; only the area done and the time worked vary, as these decide
// whether a finished job is kept.
TWorkLogMoment WlEngraveJob(const std::string& name, double areaDone, int64_t workMs) {
  TWorkLogMoment m;
  m.Facts.Kind = WLK_ENGRAVE;
  m.Facts.Name = name;
  m.Facts.Step = 1600;
  m.Facts.Material = "granite";
  m.Facts.AreaDone = areaDone;
  m.Facts.AreaTotal = 1000;
  m.Now = kWlNow;
  m.WorkTimeMs = workMs;
  return m;
}

// A sound record of another job, as some earlier run left it.
TWlFileRec WlOtherRec(const std::string& name, uint16_t exitCode) {
  TWlFileRec r;
  // The layout used throughout these tests: the name at byte 0, start and end as 64-bit seconds at
  // 40 and 48, the exit code at 56 and the kind at 58, both 16 bits wide.
  r.SetText(0, name);
  r.SetI64(40, kWlNow - 500);
  r.SetI64(48, kWlNow - 400);
  r.SetU16(56, exitCode);
  r.SetU16(58, static_cast<uint16_t>(WLK_ENGRAVE));
  // Sealing comes last because the check word covers the fields set before it; a change made
  // afterwards leaves the record damaged.
  r.Seal();
  return r;
}

class WorkLogFileTest : public ::testing::Test {
 protected:
  TTempFolder Dir;
  // Built from Dir, so it has to be declared after it.
  const std::string Path = Dir.File("lst.kwv");
};

TEST_F(WorkLogFileTest, AJobsStartAppendsItsRecordLaidOutFieldByField) {
  const struct {
    const char* What;
    TWorkLogMoment Job;
  } cases[] = {
      {"engraving", WlEngraveJob("rose", 999, 0)},
      {"relief", [] {
         TWorkLogMoment m;
         m.Facts.Kind = WLK_SURF;
         m.Facts.Name = "relief";
         m.Facts.SurfStep = 0.2;
         m.Facts.SurfStep0 = 6.4;
         m.Facts.NPoints = 500;
         m.Facts.NScanned = 7;
         m.Facts.NInterp = 2;
         m.Facts.NTouches = 9;
         m.Facts.PointTime = -3;
         m.Now = kWlNow;
         return m;
       }()},
      {"milling", [] {
         TWorkLogMoment m;
         m.Facts.Kind = WLK_MILL;
         m.Facts.Name = "part.nc";
         m.Facts.NLines = 42;
         m.Facts.Bounds = {-1000, 9000, -2000, 8000, -3000, 500};
         m.Facts.LenTotal = 123.5;
         m.Facts.LenDone = 1.5;
         m.Facts.WZero = {16000, 32000, -1600};
         m.Now = kWlNow;
         return m;
       }()},
  };
  for (const auto& c : cases) {
    // Each case begins without a file, so the header is written anew as well.
    std::remove(Path.c_str());
    // Exit code 0 marks a start. The same 0 stays in the record until the job ends and shows that
    // it is still open.
    ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, c.Job), 1) << c.What;
    const TWlFile f = ReadWlFile(Path);
    EXPECT_EQ(f.Format, 98) << c.What;
    EXPECT_EQ(f.HeaderSize, 8) << c.What;
    ASSERT_EQ(f.Recs.size(), 1u) << c.What;
    // Tail counts the bytes behind the last whole record; here there must be none.
    EXPECT_EQ(f.Tail, 0u) << c.What;
    const TWlFileRec& r = f.Recs[0];
    EXPECT_EQ(r.Name(), c.Job.Facts.Name) << c.What;
    EXPECT_EQ(r.Start(), kWlNow) << c.What;
    EXPECT_EQ(r.End(), kWlNow) << c.What;
    EXPECT_EQ(r.Exit(), 0) << c.What;
    EXPECT_EQ(r.Kind(), c.Job.Facts.Kind) << c.What;
    EXPECT_EQ(r.Check(), r.Sum()) << c.What;
    if (c.Job.Facts.Kind == WLK_ENGRAVE) {
      // The job came with 999 as its area done, yet a start stores 0, since nothing of this run
      // has been engraved.
      EXPECT_EQ(r.F64(60), 0.0) << "no area at the start";
      EXPECT_EQ(r.F64(68), 0.0);
      EXPECT_EQ(r.I32(76), 1600);
      EXPECT_EQ(r.Text(88, 40), "granite");
    } else if (c.Job.Facts.Kind == WLK_SURF) {
      EXPECT_EQ(r.F64(60), 0.2);
      EXPECT_EQ(r.F64(68), 6.4);
      EXPECT_EQ(r.I32(76), 500);
      EXPECT_EQ(r.I32(80), 7);
      EXPECT_EQ(r.I32(84), 2);
      EXPECT_EQ(r.I32(88), 9);
      EXPECT_EQ(r.F64(92), 0.0) << "a negative time is stored as 0";
    } else {
      EXPECT_EQ(r.I32(60), 42);
      const int32_t bounds[6] = {-1000, 9000, -2000, 8000, -3000, 500};
      // Six 32-bit bounds lie one after the other from byte 64 to byte 87, and the path length
      // follows at 88.
      for (int i = 0; i < 6; ++i) EXPECT_EQ(r.I32(64 + 4 * i), bounds[i]);
      EXPECT_EQ(r.F64(88), 123.5);
      EXPECT_EQ(r.F64(96), 1.5);
      EXPECT_EQ(r.I32(104), 16000);
      EXPECT_EQ(r.I32(108), 32000);
      EXPECT_EQ(r.I32(112), -1600);
    }
  }
}

TEST_F(WorkLogFileTest, AJobsEndKeepsItOnlyWhenItLastedTheShortestKeptTimeAndDidSomething) {
  const struct {
    const char* What;
    double Area;
    int64_t WorkMs;
    int Result;
  } cases[] = {
      {"59.999 s", 500, 59'999, 0},
      {"60 s", 500, 60'000, 1},
      {"an hour", 500, 3'600'000, 1},
      {"nothing engraved", 0, 3'600'000, 0},
  };
  for (const auto& c : cases) {
    std::remove(Path.c_str());
    // An end needs an open record of the same name to complete, so every case writes a start
    // first.
    ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, WlEngraveJob("rose", 0, 0)), 1);
    TWorkLogMoment end = WlEngraveJob("rose", c.Area, c.WorkMs);
    end.Now = kWlNow + 4000;
    // The 60 is the shortest time kept, in seconds, held against the time worked: 59999 ms falls
    // short and 60000 ms is just enough. A return of 0 means that the record was removed.
    EXPECT_EQ(WriteWorkLogRec(Path, kWlExitStop, 60, end), c.Result) << c.What;
    const TWlFile f = ReadWlFile(Path);
    EXPECT_EQ(f.Format, 98) << c.What;
    if (c.Result == 0) {
      // Only the job's record is taken out; the file and its header stay.
      EXPECT_TRUE(f.Recs.empty()) << c.What;
      EXPECT_EQ(f.Tail, 0u) << c.What;
      continue;
    }
    ASSERT_EQ(f.Recs.size(), 1u) << c.What;
    const TWlFileRec& r = f.Recs[0];
    EXPECT_EQ(r.End(), kWlNow + 4000) << c.What;
    // The start is moved to the end minus the time worked, so pauses drop out of the span. For an
    // hour that gives kWlNow + 4000 - 3600, which is 400 s after the start first stored.
    EXPECT_EQ(r.Start(), kWlNow + 4000 - c.WorkMs / 1000) << "the time worked, " << c.What;
    EXPECT_EQ(r.Exit(), kWlExitStop) << c.What;
    EXPECT_EQ(r.F64(60), c.Area) << c.What;
    EXPECT_EQ(r.F64(68), 1000.0) << c.What;
    EXPECT_EQ(r.Text(88, 40), "granite") << "kept from the start, " << c.What;
    EXPECT_EQ(r.Check(), r.Sum()) << c.What;
  }
}

TEST_F(WorkLogFileTest, TheExitCodesLowByteIsStored) {
  ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, WlEngraveJob("rose", 0, 0)), 1);
  // 0x105 is 261, and its low byte is 5.
  ASSERT_EQ(WriteWorkLogRec(Path, 0x105, 60, WlEngraveJob("rose", 10, 120'000)), 1);
  EXPECT_EQ(ReadWlFile(Path).Recs.at(0).Exit(), 5);
}

TEST_F(WorkLogFileTest, AnEndWhoseLastRecordIsNotThisJobsChangesNothing) {
  TWlFileRec damaged = WlOtherRec("rose", 0);
  // Off by one from the right sum: the name and the open exit code fit the job, so only the check
  // word can make the end refuse this record.
  damaged.SetU16(166, static_cast<uint16_t>(damaged.Sum() + 1));
  const struct {
    const char* What;
    TWlFileRec Last;
  } cases[] = {
      {"another name", WlOtherRec("tulip", 0)},
      {"already ended", WlOtherRec("rose", kWlExitDone)},
      {"wrong check word", damaged},
  };
  for (const auto& c : cases) {
    // A sound older record stands in front, so the test also shows that the end does not touch the
    // records before the last.
    const std::vector<uint8_t> before = WlFileBytes({WlOtherRec("old", kWlExitDone), c.Last});
    ASSERT_TRUE(WriteBytes(Path, before));
    EXPECT_EQ(WriteWorkLogRec(Path, kWlExitDone, 60, WlEngraveJob("rose", 500, 120'000)), 0) << c.What;
    // Compared byte for byte: an end that finds no record of its own must not even cut the file.
    EXPECT_EQ(ReadBytes(Path), before) << c.What;
  }
  std::remove(Path.c_str());
  EXPECT_EQ(WriteWorkLogRec(Path, kWlExitDone, 60, WlEngraveJob("rose", 500, 120'000)), 0)
      << "no record at all";
  EXPECT_TRUE(ReadWlFile(Path).Recs.empty());
}

TEST_F(WorkLogFileTest, ARecordLeftOpenStaysAndTheNextStartAppendsBehindIt) {
  // Exit code 0 means that this job was never ended, for instance because its run broke off.
  ASSERT_TRUE(WriteBytes(Path, WlFileBytes({WlOtherRec("rose", 0)})));
  ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, WlEngraveJob("tulip", 0, 0)), 1);
  const TWlFile f = ReadWlFile(Path);
  ASSERT_EQ(f.Recs.size(), 2u);
  EXPECT_EQ(f.Recs[0].Name(), "rose");
  EXPECT_EQ(f.Recs[0].Exit(), 0);
  EXPECT_EQ(f.Recs[1].Name(), "tulip");
}

TEST_F(WorkLogFileTest, DamagedOrShortFilesAreMadeAnewOrCutToWholeRecordsAtTheNextStart) {
  const std::vector<uint8_t> two = WlFileBytes({WlOtherRec("a", 1), WlOtherRec("b", 1)});
  std::vector<uint8_t> badHeader = two;
  // The first byte carries the format number, 98 in a good file.
  badHeader[0] = 97;
  std::vector<uint8_t> partial = two;
  // 100 bytes are less than one record of 168, so they have to be cut away before the new record
  // is appended.
  partial.insert(partial.end(), 100, 0x55);
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    // The number of old records that must survive in front of the new one. A file with a bad
    // header keeps none, even when whole records follow it.
    size_t KeptBefore;
  } cases[] = {
      {"empty file", {}, 0},
      {"header cut short", {98, 0, 0}, 0},
      {"header only", WlFileBytes({}), 0},
      {"header and part of a record", std::vector<uint8_t>(two.begin(), two.begin() + 100), 0},
      {"another format", badHeader, 0},
      {"a partial record behind two", partial, 2},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytes(Path, c.Bytes));
    ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, WlEngraveJob("rose", 0, 0)), 1) << c.What;
    const TWlFile f = ReadWlFile(Path);
    EXPECT_EQ(f.Format, 98) << c.What;
    EXPECT_EQ(f.HeaderSize, 8) << c.What;
    EXPECT_EQ(f.Tail, 0u) << c.What;
    // A count that is too high would mean that leftover bytes were taken for a record.
    ASSERT_EQ(f.Recs.size(), c.KeptBefore + 1) << c.What;
    EXPECT_EQ(f.Recs.back().Name(), "rose") << c.What;
    // The kept records must be unchanged byte for byte. They begin after the 8-byte header, 168
    // bytes apart, so the second starts at byte 176.
    for (size_t i = 0; i < c.KeptBefore; ++i)
      EXPECT_TRUE(std::equal(f.Recs[i].Bytes.begin(), f.Recs[i].Bytes.end(), two.begin() + 8 + 168 * static_cast<long>(i)))
          << c.What;
  }
}

TEST_F(WorkLogFileTest, AFileThatCannotBeCreatedIsNotWrittenAndTheJobGoesOn) {
  // The parent folder does not exist, so the file cannot be made. Both the start and the end must
  // return 0 and carry on.
  EXPECT_EQ(WriteWorkLogRec(Dir.File("missing/lst.kwv"), 0, 0, WlEngraveJob("rose", 0, 0)), 0);
  EXPECT_EQ(WriteWorkLogRec(Dir.File("missing/lst.kwv"), kWlExitDone, 60, WlEngraveJob("rose", 9, 120'000)), 0);
}

TEST_F(WorkLogFileTest, AReliefEndCountsNoMorePointsThanTheScanHasAndKeepsItsSteps) {
  TWorkLogMoment start;
  start.Facts.Kind = WLK_SURF;
  start.Facts.Name = "relief";
  start.Facts.SurfStep = 0.5;
  start.Facts.SurfStep0 = 4;
  start.Facts.NPoints = 100;
  start.Now = kWlNow;
  ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, start), 1);
  TWorkLogMoment end = start;
  // The end brings another step and another number of points. Both must be ignored in favour of
  // those stored at the start.
  end.Facts.SurfStep = 9;
  end.Facts.NPoints = 999;
  // 150 is more than the 100 points stored at the start but less than the 999 given now, so the
  // result shows which of the two is the limit.
  end.Facts.NScanned = 150;
  end.Facts.NInterp = 12;
  end.Facts.NTouches = 30;
  end.Facts.PointTime = -1;
  // 90 s is above the limit of 60 s, so the record is kept and can be read back.
  end.WorkTimeMs = 90'000;
  ASSERT_EQ(WriteWorkLogRec(Path, kWlExitDone, 60, end), 1);
  const TWlFileRec r = ReadWlFile(Path).Recs.at(0);
  EXPECT_EQ(r.F64(60), 0.5);
  EXPECT_EQ(r.F64(68), 4.0);
  EXPECT_EQ(r.I32(76), 100);
  EXPECT_EQ(r.I32(80), 100) << "no more than the scan's points";
  EXPECT_EQ(r.I32(84), 12);
  EXPECT_EQ(r.I32(88), 30);
  EXPECT_EQ(r.F64(92), 0.0);
}

TEST_F(WorkLogFileTest, AMillingEndTakesTheWholePathWhenDoneAndWhatWasMilledOtherwise) {
  const struct {
    int Exit;
    // A finished job counts the whole path, 200, even though 75 is reported as done; a stopped one
    // stores the 75.
    double Done;
  } cases[] = {{kWlExitDone, 200.0}, {kWlExitStop, 75.0}};
  for (const auto& c : cases) {
    std::remove(Path.c_str());
    TWorkLogMoment m;
    m.Facts.Kind = WLK_MILL;
    m.Facts.Name = "part.nc";
    m.Facts.NLines = 10;
    m.Facts.WZero = {1, 2, 3};
    m.Now = kWlNow;
    ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, m), 1);
    m.Facts.NLines = 11;
    m.Facts.LenTotal = 200;
    m.Facts.LenDone = 75;
    // The workpiece zero changes between start and end to show that the first one stays, while the
    // line count and the path length are taken from the end.
    m.Facts.WZero = {7, 8, 9};
    m.WorkTimeMs = 61'000;
    ASSERT_EQ(WriteWorkLogRec(Path, c.Exit, 60, m), 1);
    const TWlFileRec r = ReadWlFile(Path).Recs.at(0);
    EXPECT_EQ(r.I32(60), 11);
    EXPECT_EQ(r.F64(88), 200.0);
    EXPECT_EQ(r.F64(96), c.Done) << "exit " << c.Exit;
    EXPECT_EQ(r.I32(104), 1) << "the workpiece zero of the start";
  }
}

TEST_F(WorkLogFileTest, ANameIsCutAtAWholeCharacterWithin39Bytes) {
  const std::string ascii38(38, 'a');
  // The name field has 40 bytes, the last kept for the NUL. With 38 letters, a two-byte character
  // would end at byte 40, so it is dropped whole and 38 bytes remain. After 37 letters it fits
  // exactly, as a three-byte one does after 36.
  const struct {
    std::string Name;
    std::string Stored;
  } cases[] = {
      {std::string(39, 'b'), std::string(39, 'b')},
      {std::string(45, 'c'), std::string(39, 'c')},
      {ascii38 + "\xD0\xAF", ascii38},
      {std::string(37, 'a') + "\xD0\xAF", std::string(37, 'a') + "\xD0\xAF"},
      {std::string(36, 'a') + "\xE2\x82\xAC" + "x", std::string(36, 'a') + "\xE2\x82\xAC"},
  };
  for (const auto& c : cases) {
    std::remove(Path.c_str());
    ASSERT_EQ(WriteWorkLogRec(Path, 0, 0, WlEngraveJob(c.Name, 0, 0)), 1);
    const TWlFileRec r = ReadWlFile(Path).Recs.at(0);
    EXPECT_EQ(r.Name(), c.Stored);
    EXPECT_EQ(r.Bytes[39], 0) << "NUL-terminated";
    // Its end still finds it.
    EXPECT_EQ(WriteWorkLogRec(Path, kWlExitDone, 60, WlEngraveJob(c.Name, 5, 61'000)), 1) << c.Stored;
  }
}

TEST_F(WorkLogFileTest, TheReaderTakesWholeSoundRecordsAndCallsAnythingElseDamaged) {
  TWlFileRec bad = WlOtherRec("b", 1);
  // One bit is flipped after the record was sealed, so its check word no longer fits.
  bad.Bytes[3] ^= 1;
  std::vector<uint8_t> badHeader = WlFileBytes({WlOtherRec("a", 1)});
  // Byte 4 begins the header size, which is 8 in a good file.
  badHeader[4] = 9;
  std::vector<uint8_t> partial = WlFileBytes({WlOtherRec("a", 1)});
  // A single byte behind the last whole record is passed over by the reader and is not damage.
  partial.push_back(7);
  const struct {
    const char* What;
    std::vector<uint8_t> Bytes;
    TWorkLogRead Result;
    size_t Count;
  } cases[] = {
      {"sound", WlFileBytes({WlOtherRec("a", 1), WlOtherRec("b", 3)}), TWorkLogRead::Ok, 2},
      {"partial tail", partial, TWorkLogRead::Ok, 1},
      {"header only", WlFileBytes({}), TWorkLogRead::Empty, 0},
      {"header cut short", {98, 0}, TWorkLogRead::Damaged, 0},
      {"another header", badHeader, TWorkLogRead::Damaged, 0},
      {"a wrong check word", WlFileBytes({WlOtherRec("a", 1), bad}), TWorkLogRead::Damaged, 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteBytes(Path, c.Bytes));
    std::vector<TWorkLogRec> records;
    EXPECT_EQ(ReadWorkLogFile(Path, records), c.Result) << c.What;
    // One bad record empties the whole result: in the last case the sound record in front of it is
    // not handed out either.
    EXPECT_EQ(records.size(), c.Count) << c.What;
  }
  std::vector<TWorkLogRec> records;
  // A missing file has an answer of its own, so a caller can tell it from an empty or a damaged
  // one.
  EXPECT_EQ(ReadWorkLogFile(Dir.File("none.kwv"), records), TWorkLogRead::NoFile);
}

}  // namespace
