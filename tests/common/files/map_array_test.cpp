/*
 * Checks an array of fixed-size records kept in a file: it is written through a memory buffer and
 * read back through a mapped window that moves over the file. An array is idle, writing or
 * reading; most tests take it through begin, append, close and open in that order, then compare
 * the file byte for byte with records built from their index. A replaceable mapping function lets
 * the tests watch the mapping calls or make them fail. The last part covers writing over a kept
 * file, where buffers equal to what the file holds are left unwritten.
 */
#include "common/files/map_array.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/log_sink_recorder.h"
#include "support/temp_folder.h"

namespace {

// 84 does not divide the page size: 4096 holds 48 records and 64 bytes of the next, so windows
// that begin on a page usually begin inside a record.
constexpr size_t kRecord = 84;
// Handed to SetGranularity so that the expected offsets do not depend on the page size of the
// machine.
constexpr int64_t kPage = 4096;

// Record i of a test file: its index in the first word, the rest a pattern of the index.
std::vector<uint8_t> MakeRecord(size_t size, int i) {
  std::vector<uint8_t> r(size);
  // The pattern wraps at 256, so distant records can share it; the index copied over the first
  // four bytes keeps them apart. A record must therefore hold at least four bytes.
  for (size_t k = 0; k < size; ++k) r[k] = static_cast<uint8_t>(i * 7 + k);
  std::memcpy(r.data(), &i, sizeof i);
  return r;
}

std::vector<uint8_t> MakeFile(size_t size, int count) {
  std::vector<uint8_t> bytes;
  for (int i = 0; i < count; ++i) {
    const auto r = MakeRecord(size, i);
    bytes.insert(bytes.end(), r.begin(), r.end());
  }
  return bytes;
}

// Copying the bytes out avoids reading an int through a pointer that might not be aligned for one.
int IndexAt(const uint8_t* record) {
  int i = 0;
  std::memcpy(&i, record, sizeof i);
  return i;
}

// Counts the mapping calls and remembers the last one's length, protection and offset.
struct TMapSpy {
  // The fields hold the latest call, and an Offset of -1 means that none was made yet. Opening a
  // file maps a window at once, so a test that wants the figures of a later window reads them
  // after asking for it.
  int Calls = 0;
  size_t Length = 0;
  int Prot = 0;
  off_t Offset = -1;
  // The returned function keeps a pointer to the spy, so the spy must outlive the last mapping
  // made through it. It still maps for real, and shared, so records can be read and changes reach
  // the file.
  TMapArray::TMapFn Fn() {
    return [this](size_t length, int prot, int fd, off_t offset) {
      ++Calls;
      Length = length;
      Prot = prot;
      Offset = offset;
      return mmap(nullptr, length, prot, MAP_SHARED, fd, offset);
    };
  }
};

// Gives each test a folder of its own, so file names may repeat between tests.
class MapArrayTest : public ::testing::Test {
 protected:
  TTempFolder Dir;
};

TEST_F(MapArrayTest, ThreeAppendsGiveAFileOfThreeRecordsForEveryRecordKind) {
  for (size_t size : {size_t{84}, size_t{24}, size_t{36}, size_t{8}}) {
    SCOPED_TRACE(size);
    const std::string path = Dir.File("three.kwv");
    // Sixteen slots for three records: the buffer does not fill up, so it is Close that writes the
    // data.
    TMapArray a(size, 16);
    ASSERT_EQ(a.BeginWrite(path), 1);
    for (int i = 0; i < 3; ++i) a.Append(MakeRecord(size, i).data());
    EXPECT_EQ(a.Count(), 3);
    EXPECT_EQ(a.Close(false), 1);
    // The path is the same for each size, so a shorter result also shows that the longer file
    // before it was replaced: 252 bytes for records of 84, then 72 for records of 24.
    EXPECT_EQ(ReadBytes(path), MakeFile(size, 3));
  }
}

TEST_F(MapArrayTest, AFullBufferIsWrittenOutAndTheRecordsKeepTheirOrder) {
  const std::string path = Dir.File("buffered.kwv");
  // Seven records through two slots make three full buffers and one record left for Close to
  // write.
  TMapArray a(kRecord, 2);
  ASSERT_EQ(a.BeginWrite(path), 1);
  for (int i = 0; i < 7; ++i) a.Append(MakeRecord(kRecord, i).data());
  EXPECT_EQ(a.Close(false), 1);
  EXPECT_EQ(ReadBytes(path), MakeFile(kRecord, 7));
}

TEST_F(MapArrayTest, RunsOfRecordsMixedWithSingleOnesGrowTheFileByWholeBuffers) {
  const std::string path = Dir.File("runs.kwv");
  const std::vector<uint8_t> all = MakeFile(kRecord, 12);
  TMapArray a(kRecord, 4);
  ASSERT_EQ(a.BeginWrite(path), 1);
  // One record, a run across two buffers, one more, an empty run, a run of a whole buffer.
  const struct {
    int First, Count;
  } parts[] = {{0, 1}, {1, 6}, {7, 1}, {8, 0}, {8, 4}};
  // The file as it stands after each part: only full buffers are written before the close.
  const int64_t sizes[] = {0, 4, 4, 4, 8};
  for (size_t i = 0; i < std::size(parts); ++i) {
    const auto& p = parts[i];
    // Single records take the other entry point, so both share one buffer; the empty run goes
    // through AppendMany and must change nothing.
    if (p.Count == 1) a.Append(all.data() + p.First * kRecord);
    else a.AppendMany(all.data() + p.First * kRecord, p.Count);
    // A buffer that has just become full waits for the next record. After 1, 7 and 8 records the
    // file holds 0, 4 and 4, because the second four are still in memory; the run up to 12 pushes
    // them out and leaves the last four for Close.
    EXPECT_EQ(ReadBytes(path).size(), static_cast<size_t>(sizes[i] * kRecord)) << i;
  }
  EXPECT_EQ(a.Count(), 12);
  EXPECT_EQ(a.Close(false), 1);
  EXPECT_EQ(ReadBytes(path), all);
}

TEST_F(MapArrayTest, CloseReportsAFileWhoseLengthDoesNotMatchTheCount) {
  const std::string path = Dir.File("grown.kwv");
  TMapArray a(kRecord, 1);
  ASSERT_EQ(a.BeginWrite(path), 1);
  a.Append(MakeRecord(kRecord, 0).data());
  a.Append(MakeRecord(kRecord, 1).data());
  // Someone else lengthened the file behind the array's back.
  ASSERT_EQ(truncate(path.c_str(), 10 * kRecord), 0);
  // Two records make 168 bytes, but the file is 840 long. Close compares the two and returns 0.
  EXPECT_EQ(a.Close(false), 0);
}

TEST_F(MapArrayTest, BeginWriteReplacesAnEarlierFileAndEndsTheReadMode) {
  const std::string old = Dir.File("old.kwv");
  const std::string path = Dir.File("new.kwv");
  ASSERT_TRUE(WriteBytes(old, MakeFile(kRecord, 5)));
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 9)));
  TMapArray a(kRecord, 4);
  ASSERT_EQ(a.OpenRead(old, TMapOpen::Read), 1);
  // Starting to write ends the read mode and deletes the file that was being read, even though the
  // new file has another path. Callers that want to keep it must call Close(false) first.
  ASSERT_EQ(a.BeginWrite(path), 1);
  EXPECT_FALSE(a.IsReadMode());
  EXPECT_NE(access(old.c_str(), F_OK), 0) << "the file of the mode ended is deleted";
  a.Append(MakeRecord(kRecord, 0).data());
  EXPECT_EQ(a.Close(false), 1);
  EXPECT_EQ(ReadBytes(path), MakeFile(kRecord, 1));
}

TEST_F(MapArrayTest, CloseDeleteRemovesTheFileAndCloseKeepsIt) {
  const std::string path = Dir.File("kept.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 3)));
  TMapArray a(kRecord, 4);
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  EXPECT_EQ(a.Close(false), 1);
  EXPECT_EQ(access(path.c_str(), F_OK), 0);
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  // The array was opened again because a closed one no longer has a file to delete.
  EXPECT_EQ(a.CloseDelete(), 1);
  EXPECT_NE(access(path.c_str(), F_OK), 0);
  EXPECT_EQ(a.GetItem(0), nullptr);
}

TEST_F(MapArrayTest, OpenReadTakesOnlyWholeRecords) {
  struct TCase {
    const char* name;
    long bytes;  // -1: no file
    int result;
    int count;
  };
  const TCase cases[] = {
      {"no file", -1, 0, 0},
      {"empty file", 0, 1, 0},
      {"one record", 84, 1, 1},
      {"84 n + 1 bytes", 84 * 5 + 1, 0, 0},
      {"a record cut short", 84 * 5 - 1, 0, 0},
      {"less than one record", 40, 0, 0},
      {"whole records", 84 * 12, 1, 12},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Dir.File("records.kwv");
    unlink(path.c_str());
    if (c.bytes >= 0) {
      // Makes one record more than needed and cuts the bytes to length: for 421 bytes it builds 6
      // records, 504 bytes, and keeps the first 421.
      std::vector<uint8_t> bytes = MakeFile(kRecord, static_cast<int>(c.bytes / 84 + 1));
      bytes.resize(static_cast<size_t>(c.bytes));
      ASSERT_TRUE(WriteBytes(path, bytes));
    }
    TMapArray a(kRecord, 4);
    EXPECT_EQ(a.OpenRead(path, TMapOpen::Read), c.result);
    // An empty file is a valid array of no records: it enters read mode, yet GetItem(0) gives
    // null.
    EXPECT_EQ(a.IsReadMode(), c.result == 1);
    if (c.result) {
      EXPECT_EQ(a.Count(), c.count);
    }
    EXPECT_EQ(a.GetItem(0) != nullptr, c.count > 0);
    // A refused file leaves the array idle: a good file opens next.
    a.Close(false);
    ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 2)));
    EXPECT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  }
}

TEST_F(MapArrayTest, OpenReadIsRefusedUnlessIdle) {
  const std::string path = Dir.File("busy.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 3)));
  TMapArray reading(kRecord, 4);
  ASSERT_EQ(reading.OpenRead(path, TMapOpen::Read), 1);
  // The refused call must not disturb the open file: the mode and the mapped records are checked
  // right after it.
  EXPECT_EQ(reading.OpenRead(path, TMapOpen::Read), 0);
  EXPECT_TRUE(reading.IsReadMode());
  EXPECT_EQ(IndexAt(reading.GetItem(2)), 2);

  TMapArray writing(kRecord, 4);
  ASSERT_EQ(writing.BeginWrite(Dir.File("other.kwv")), 1);
  EXPECT_EQ(writing.OpenRead(path, TMapOpen::Read), 0);
  EXPECT_TRUE(writing.IsWriteMode());
}

TEST_F(MapArrayTest, TheFirstItemNeedsNoRemappingAfterOpening) {
  const std::string path = Dir.File("first.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 100)));
  TMapArray a(kRecord, 4);
  TMapSpy spy;
  a.SetMapFn(spy.Fn());
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  // Opening maps the first window itself. The 8400 bytes fit into the default window, so records 0
  // and 99 need no second call.
  EXPECT_EQ(spy.Calls, 1);
  EXPECT_EQ(spy.Prot, PROT_READ);
  ASSERT_NE(a.GetItem(0), nullptr);
  EXPECT_EQ(IndexAt(a.GetItem(0)), 0);
  EXPECT_EQ(IndexAt(a.GetItem(99)), 99);
  EXPECT_EQ(spy.Calls, 1);
  // Indexes outside 0..Count()-1 give null.
  EXPECT_EQ(a.GetItem(100), nullptr);
  EXPECT_EQ(a.GetItem(-1), nullptr);
}

// Windows of 64 KiB over 10000 records of 84 bytes, pages of 4 KiB.
TEST_F(MapArrayTest, WindowsAreAlignedAndHoldTheRequestedRecord) {
  // fraction is the share of the window that should lie before the item. The range first..end
  // excludes end, and it counts whole records only.
  struct TCase {
    const char* name;
    double fraction;
    int item;
    int64_t offset;  // where the view starts in the file
    int first, end;
    int64_t itemsOffset;  // of the first whole record in the view
    int64_t length;
    int wanted;  // the record read through the window afterwards
  };
  // A quarter in: record 5000 starts at 420000, less 16384 gives 403616, rounded down to a page
  // 401408. That is inside record 4778, so the first whole one is 4779, 28 bytes into the view. A
  // window holds 780 records, less one for the cut, so the end is 5558. A fraction outside 0..1
  // counts as a quarter, and a start before the file or a negative item moves to the file's
  // beginning. The tail is cut at record 10000.
  const TCase cases[] = {
      {"the start", 0, 0, 0, 0, 780, 0, 780 * 84, 0},
      {"a quarter in", 0.25, 5000, 401408, 4779, 5558, 28, 5558 * 84 - 401408, 5000},
      {"no valid fraction", -1, 5000, 401408, 4779, 5558, 28, 5558 * 84 - 401408, 5000},
      {"fraction above 1", 2.0, 5000, 401408, 4779, 5558, 28, 5558 * 84 - 401408, 5000},
      {"start before the file", 0.5, 100, 0, 0, 780, 0, 780 * 84, 100},
      {"negative item", 0.25, -5, 0, 0, 780, 0, 780 * 84, 0},
      {"the tail", 0.25, MAP_ITEM_TAIL, 823296, 9802, 10000, 72, 840000 - 823296, 9999},
  };
  const std::string path = Dir.File("windows.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 10000)));
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.name);
    TMapArray a(kRecord, 4);
    // Granularity and window size are set before the file is opened, because opening already maps
    // with them.
    a.SetGranularity(kPage);
    a.SetWindowSize(65536);
    TMapSpy spy;
    a.SetMapFn(spy.Fn());
    ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
    ASSERT_EQ(a.MapWindow(c.fraction, c.item), 1);
    EXPECT_EQ(spy.Offset, c.offset);
    EXPECT_EQ(static_cast<int64_t>(spy.Length), c.length);
    EXPECT_EQ(a.WindowFirst(), c.first);
    EXPECT_EQ(a.WindowEnd(), c.end);
    EXPECT_EQ(a.WindowItemsOffset(), c.itemsOffset);
    // Taken after MapWindow, so the comparison below covers the read alone.
    const int calls = spy.Calls;
    EXPECT_EQ(IndexAt(a.GetItem(c.wanted)), c.wanted);
    EXPECT_EQ(spy.Calls, calls) << "the record lies inside the window";
  }
}

TEST_F(MapArrayTest, GetItemMovesTheWindowAroundARecordOutsideIt) {
  const std::string path = Dir.File("moving.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 10000)));
  TMapArray a(kRecord, 4);
  a.SetGranularity(kPage);
  a.SetWindowSize(65536);
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  // 779 and 780 lie on either side of the end of a window that starts at the file's beginning, and
  // 4778 is just before the first whole record of a window a quarter around 5000. The order makes
  // the window jump both ways.
  for (int i : {0, 9999, 5000, 779, 780, 4778, 1}) {
    SCOPED_TRACE(i);
    ASSERT_NE(a.GetItem(i), nullptr);
    EXPECT_EQ(IndexAt(a.GetItem(i)), i);
    EXPECT_LE(a.WindowFirst(), i);
    EXPECT_GT(a.WindowEnd(), i);
  }
}

TEST_F(MapArrayTest, AnExhaustedAddressSpaceHalvesTheWindowDownToTheGranularityAndFails) {
  const std::string path = Dir.File("exhausted.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 100)));
  TMapArray a(kRecord, 4);
  a.SetGranularity(kPage);
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  std::vector<size_t> lengths;
  std::vector<int64_t> windows;
  // Installed after the open, which needs a working mapping. The window size is noted at each
  // call, before the array halves it, because the length asked for is bounded by the small file
  // and would not show the halving.
  a.SetMapFn([&](size_t length, int, int, off_t) -> void* {
    lengths.push_back(length);
    windows.push_back(a.WindowSize());
    errno = ENOMEM;
    return MAP_FAILED;
  });
  TLogSinkRecorder log;
  EXPECT_EQ(a.MapWindow(0, 50), 0);
  // 128 MB, 64 MB, ... 8 KiB: each tried once; 4 KiB is not above the granularity.
  ASSERT_EQ(windows.size(), 15u);
  // The sizes run from 134217728, which is 2^27, down to 2^13 = 8192, and that makes 15 attempts.
  for (size_t k = 0; k < 15; ++k) EXPECT_EQ(windows[k], MAP_WINDOW_BYTES >> k);
  EXPECT_EQ(a.WindowSize(), kPage) << "the halved window stays";
  const auto lines = log.Texts();
  ASSERT_EQ(lines.size(), 15u);
  // With fraction 0 the window starts at the page below record 50: 4200 rounds down to 4096, and
  // the first whole record after that is 49.
  EXPECT_EQ(lines[0], "mmap() error, errno = 12, StartItem = 49, MapViewSz=134217728\n");
  EXPECT_EQ(lines[14], "mmap() error, errno = 12, StartItem = 49, MapViewSz=8192\n");
  // A later attempt tries the granularity once and goes no lower.
  EXPECT_EQ(a.GetItem(50), nullptr);
  ASSERT_EQ(windows.size(), 16u);
  // The granularity is the floor: a window of that size is tried, but a failure does not halve it
  // again.
  EXPECT_EQ(windows[15], kPage);
  EXPECT_EQ(a.WindowSize(), kPage);

  // The address space is back: later windows keep the halved size.
  TMapSpy spy;
  a.SetMapFn(spy.Fn());
  ASSERT_EQ(a.MapWindow(0, 50), 1);
  EXPECT_EQ(a.WindowSize(), kPage);
  // 4096 / 84 is 48. This window starts at byte 4096, inside record 48, so one is taken off and 47
  // records are expected, from 49 up to but not including 96.
  EXPECT_EQ(a.WindowEnd() - a.WindowFirst(), 4096 / 84 - (a.WindowFirst() > 0 ? 1 : 0));
  EXPECT_EQ(IndexAt(a.GetItem(50)), 50);
}

TEST_F(MapArrayTest, OtherMappingErrorsFailAtOnceWithoutHalving) {
  const std::string path = Dir.File("denied.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 100)));
  TMapArray a(kRecord, 4);
  int calls = 0;
  a.SetMapFn([&](size_t, int, int, off_t) -> void* {
    ++calls;
    errno = EACCES;
    return MAP_FAILED;
  });
  // EACCES would not go away with a smaller window, so there is one attempt, the window size
  // stays, and the array is idle again.
  EXPECT_EQ(a.OpenRead(path, TMapOpen::Read), 0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(a.WindowSize(), MAP_WINDOW_BYTES);
  EXPECT_FALSE(a.IsReadMode());
}

TEST_F(MapArrayTest, AWindowThatFitsAfterTwoHalvingsKeepsItsSize) {
  const std::string path = Dir.File("twice.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 100)));
  TMapArray a(kRecord, 4);
  int refusals = 2;
  a.SetMapFn([&](size_t length, int prot, int fd, off_t offset) -> void* {
    // Two refusals take the window from 128 MB to 64 and then 32, where the mapping succeeds;
    // opening counts as successful in spite of them.
    if (refusals-- > 0) {
      errno = ENOMEM;
      return MAP_FAILED;
    }
    return mmap(nullptr, length, prot, MAP_SHARED, fd, offset);
  });
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  EXPECT_EQ(a.WindowSize(), MAP_WINDOW_BYTES / 4);
  EXPECT_EQ(IndexAt(a.GetItem(99)), 99);
}

TEST_F(MapArrayTest, AReadWriteKindWritesThroughToTheFile) {
  const std::string path = Dir.File("updated.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(36, 50)));
  TMapArray a(36, 4);
  TMapSpy spy;
  a.SetMapFn(spy.Fn());
  ASSERT_EQ(a.OpenRead(path, TMapOpen::ReadWrite), 1);
  EXPECT_EQ(spy.Prot, PROT_READ | PROT_WRITE);
  const int changed = 1234;
  // Skips the index word and changes the next four bytes in the mapped view. In the file this is
  // byte 17 * 36 + 4 = 616, which the expected data repeats below.
  std::memcpy(a.GetItem(17) + 4, &changed, sizeof changed);
  EXPECT_EQ(a.Close(false), 1);
  std::vector<uint8_t> expected = MakeFile(36, 50);
  std::memcpy(expected.data() + 17 * 36 + 4, &changed, sizeof changed);
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(MapArrayTest, ATypedArrayReadsBackItsRecords) {
  struct TPoint {
    int32_t x, y;
  };
  const std::string path = Dir.File("points.kwv");
  TMapArrayOf<TPoint> a(3);
  // Ten records through three slots: three full buffers and one last record, so the typed wrapper
  // goes through both ways of writing.
  ASSERT_EQ(a.BeginWrite(path), 1);
  for (int i = 0; i < 10; ++i) a.Append(TPoint{i, -i});
  ASSERT_EQ(a.Close(false), 1);
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  ASSERT_EQ(a.Count(), 10);
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(a.GetItem(i)->x, i);
    EXPECT_EQ(a.GetItem(i)->y, -i);
  }
  EXPECT_EQ(a.CloseDelete(), 1);
}

TEST_F(MapArrayTest, ANewBufferStartsWithInitialisedRecords) {
  int initialised = 0;
  // Called once for each slot of the buffer when writing begins, five times here, before any
  // record is appended.
  TMapArray a(kRecord, 5, [&](uint8_t* record) {
    ++initialised;
    std::memset(record, 0xff, kRecord);
  });
  ASSERT_EQ(a.BeginWrite(Dir.File("init.kwv")), 1);
  EXPECT_EQ(initialised, 5);
  a.Append(MakeRecord(kRecord, 3).data());
  EXPECT_EQ(a.Close(false), 1);
  // One record was appended, so the file holds that one alone: the four prepared slots behind it
  // do not reach the file.
  EXPECT_EQ(ReadBytes(Dir.File("init.kwv")), MakeRecord(kRecord, 3));
}

}  // namespace

// ---- Writing over a kept file ----

// Sets the file's modification time far back: a write to it brings the time to now.
void AgeFile(const std::string& path) {
  // The first entry is the access time, the second the modification time, which WrittenSinceAged
  // compares with this same number of seconds.
  const timespec old[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), old, 0), 0);
}

// A missing file also gives false, just like an untouched one, so the tests check the contents as
// well.
bool WrittenSinceAged(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && st.st_mtim.tv_sec != 1000000000;
}

// Writes records first.. (count of them) over the file at path through a buffer of four.
int Overwrite(const std::string& path, int first, int count) {
  TMapArray a(kRecord, 4);
  // -1 tells a refused start from a failed close, which gives 0.
  if (!a.BeginOverwrite(path)) return -1;
  for (int i = first; i < first + count; ++i) a.Append(MakeRecord(kRecord, i).data());
  return a.Close(false);
}

TEST_F(MapArrayTest, WritingOverAKeptFileLeavesExactlyTheNewRecords) {
  struct TCase {
    int Kept;   // records the file held (-1: no file)
    int First;  // the new records' first index
    int Count;
  };
  // A shorter result has to be cut: ten kept records are 840 bytes and six new ones 504, and
  // without the cut the last four old records would still be counted on reading. The rows with
  // another First change the data as well as the length.
  const TCase cases[] = {
      {-1, 0, 6},  // created
      {0, 0, 6},   // an empty file grows
      {10, 0, 6},  // the same records, fewer: the rest is cut off
      {10, 3, 6},  // other records, fewer
      {6, 0, 10},  // the same records, more: the file grows
      {6, 2, 10},  // other records, more
      {9, 0, 9},   // the same, as many
      {9, 0, 0},   // nothing: an empty file
  };
  for (const TCase& c : cases) {
    const std::string path = Dir.File("over.kwv");
    unlink(path.c_str());
    if (c.Kept >= 0) {
      ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, c.Kept)));
    }
    EXPECT_EQ(Overwrite(path, c.First, c.Count), 1) << c.Kept << " " << c.First;
    std::vector<uint8_t> want;
    for (int i = c.First; i < c.First + c.Count; ++i) {
      const auto r = MakeRecord(kRecord, i);
      want.insert(want.end(), r.begin(), r.end());
    }
    EXPECT_EQ(ReadBytes(path), want) << c.Kept << " " << c.First << " " << c.Count;
    TMapArray read(kRecord, 4);
    // Opening accepts whole records alone, so the count read back confirms the new length,
    // including 0 for the empty file.
    ASSERT_EQ(read.OpenRead(path, TMapOpen::Read), 1);
    EXPECT_EQ(read.Count(), c.Count);
  }
}

TEST_F(MapArrayTest, RecordsTheKeptFileHoldsAreNotWrittenAgain) {
  const std::string path = Dir.File("same.kwv");
  ASSERT_EQ(Overwrite(path, 0, 11), 1);
  AgeFile(path);
  EXPECT_EQ(Overwrite(path, 0, 11), 1);
  EXPECT_FALSE(WrittenSinceAged(path)) << "the same records leave the file alone";
  EXPECT_EQ(ReadBytes(path), MakeFile(kRecord, 11));
  // One record changed in the last buffer: that buffer is written.
  std::vector<uint8_t> changed = MakeFile(kRecord, 11);
  // Record 10 sits in the last buffer, which holds records 8 to 10, and byte 5 lies behind the
  // index word. Eight equal records come before it, so the difference is met after two buffers
  // were already skipped.
  changed[10 * kRecord + 5] ^= 0xFF;
  AgeFile(path);
  {
    TMapArray a(kRecord, 4);
    ASSERT_EQ(a.BeginOverwrite(path), 1);
    for (int i = 0; i < 11; ++i) a.Append(changed.data() + static_cast<size_t>(i) * kRecord);
    EXPECT_EQ(a.Close(false), 1);
  }
  EXPECT_TRUE(WrittenSinceAged(path));
  EXPECT_EQ(ReadBytes(path), changed);
}

TEST_F(MapArrayTest, WritingOverRefusesWhatIsNoRegularFileAndKeepsIt) {
  const std::string folder = Dir.File("folder.kwv");
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  const std::string target = Dir.File("target.kwv");
  ASSERT_TRUE(WriteBytes(target, MakeFile(kRecord, 3)));
  const std::string link = Dir.File("link.kwv");
  ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
  for (const std::string& path : {folder, link}) {
    TMapArray a(kRecord, 4);
    EXPECT_EQ(a.BeginOverwrite(path), 0) << path;
    EXPECT_FALSE(a.IsWriteMode());
    // A refused start leaves the array idle, and records appended to an idle array are dropped
    // without being counted.
    a.Append(MakeRecord(kRecord, 0).data());
    EXPECT_EQ(a.Count(), 0);
  }
  EXPECT_EQ(ReadBytes(target), MakeFile(kRecord, 3)) << "the link's target stays as it was";
}

TEST_F(MapArrayTest, WritingOverEndsTheReadModeOfTheSameFileAndKeepsIt) {
  const std::string path = Dir.File("reread.kwv");
  ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, 7)));
  TMapArray a(kRecord, 4);
  ASSERT_EQ(a.OpenRead(path, TMapOpen::Read), 1);
  // BeginWrite would delete the file being read. Here that file is the one to be written over, so
  // ending the read mode must leave it for the new records.
  ASSERT_EQ(a.BeginOverwrite(path), 1);
  EXPECT_FALSE(a.IsReadMode());
  for (int i = 0; i < 5; ++i) a.Append(MakeRecord(kRecord, i).data());
  EXPECT_EQ(a.Close(false), 1);
  EXPECT_EQ(ReadBytes(path), MakeFile(kRecord, 5));
}

TEST_F(MapArrayTest, TheFileWrittenOverIsDeletedOpenOrKept) {
  const std::string path = Dir.File("owned.kwv");
  const std::string other = Dir.File("other.kwv");
  ASSERT_TRUE(WriteBytes(other, MakeFile(kRecord, 2)));
  // With keep the array has read another file and closed it before the deletion; without keep it
  // still has the written file open. It must remember the path it wrote in both cases.
  for (const bool keep : {true, false}) {
    TMapArray a(kRecord, 4);
    ASSERT_EQ(a.BeginOverwrite(path), 1);
    a.Append(MakeRecord(kRecord, 0).data());
    ASSERT_EQ(a.Close(false), 1);
    ASSERT_EQ(a.OpenRead(keep ? other : path, TMapOpen::Read), 1);
    if (keep) a.Close(false);
    // Removes the path given to BeginOverwrite, not the one opened last, and ends the read mode if
    // that file is still open.
    a.DeleteWrittenOver();
    EXPECT_NE(access(path.c_str(), F_OK), 0) << keep;
    EXPECT_FALSE(a.IsReadMode());
    EXPECT_EQ(access(other.c_str(), F_OK), 0) << "a file only read stays";
  }
}

TEST_F(MapArrayTest, AFileOpenElsewhereIsNotWrittenOverButReplaced) {
  // Another opening of the file (another running copy of the program) reads or writes it: the
  // write goes to a new file, and the records seen through the other opening stay.
  const std::string path = Dir.File("shared.kwv");
  for (const bool reading : {true, false}) {
    unlink(path.c_str());
    ASSERT_EQ(Overwrite(path, 0, 9), 1);
    // Lives until the end of the round, so the file is still open elsewhere while Overwrite runs.
    TMapArray other(kRecord, 4);
    if (reading) {
      ASSERT_EQ(other.OpenRead(path, TMapOpen::Read), 1);
    } else {
      ASSERT_EQ(other.BeginOverwrite(path), 1);
    }
    // Five records starting at 100 share nothing with the nine kept ones, so any mixing of old and
    // new would change the indexes read below.
    EXPECT_EQ(Overwrite(path, 100, 5), 1) << reading;
    EXPECT_EQ(ReadBytes(path).size(), 5 * kRecord) << reading;
    if (reading) {
      // Written in place, the file would be cut to 420 bytes, and record 8 at byte 672 would be
      // gone. Reading it still works because this opening stays on the old file.
      ASSERT_NE(other.GetItem(8), nullptr);
      EXPECT_EQ(IndexAt(other.GetItem(0)), 0);
      EXPECT_EQ(IndexAt(other.GetItem(8)), 8);
    }
  }
}

TEST_F(MapArrayTest,
       WritingOverGivesTheNewRecordsWhereverTheyFirstDifferAndWhenTheFileCannotBeMapped) {
  // Records i of the kept file, the new ones the same up to a changed byte in one of them; a
  // kept file that cannot be mapped is written whole.
  struct TCase {
    int Kept, Count, Changed;  // Changed: the record with a changed byte, -1 none
    bool Maps;
  };
  // With four slots the buffers hold records 0-3, 4-7, 8-11 and 12. The changes fall on a first
  // record, in the middle, at a buffer's start and in the short last buffer. For 13 kept and 15
  // new records, the last buffer of three begins with an equal record and runs past the old end.
  const TCase cases[] = {
      {13, 13, 0, true},   // the first record
      {13, 13, 5, true},   // inside the second buffer of four, runs appended after it
      {13, 13, 8, true},   // the first of a buffer
      {13, 13, 12, true},  // the last, alone in its buffer
      {13, 15, -1, true},  // the same, then more past the kept file's end, inside a buffer
      {13, 13, -1, false}, {13, 10, 6, false},
  };
  for (const TCase& c : cases) {
    const std::string path = Dir.File("differ.kwv");
    unlink(path.c_str());
    ASSERT_TRUE(WriteBytes(path, MakeFile(kRecord, c.Kept)));
    std::vector<uint8_t> want = MakeFile(kRecord, c.Count);
    if (c.Changed >= 0) want[static_cast<size_t>(c.Changed) * kRecord + 9] ^= 0x5A;
    TMapArray a(kRecord, 4);
    if (!c.Maps) {
      // Mapping serves just to compare with the kept records, so its failure must not stop the
      // write: BeginOverwrite still succeeds and the file still ends up with the new data.
      a.SetMapFn([](size_t, int, int, off_t) {
        errno = ENOMEM;
        return MAP_FAILED;
      });
    }
    ASSERT_EQ(a.BeginOverwrite(path), 1);
    // Three records at once, then one: the runs cross the buffers' bounds.
    for (int i = 0; i < c.Count;) {
      // The minimum cuts the last run to what is left: for 13 records the run starting at 12 is
      // one record and not three.
      const int n = std::min(i % 2 == 0 ? 3 : 1, c.Count - i);
      a.AppendMany(want.data() + static_cast<size_t>(i) * kRecord, n);
      i += n;
    }
    EXPECT_EQ(a.Close(false), 1) << c.Changed << " " << c.Maps;
    EXPECT_EQ(ReadBytes(path), want) << c.Changed << " " << c.Maps;
  }
}
