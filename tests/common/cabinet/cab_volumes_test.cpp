// Files packed into successive cabinets: each cabinet within the volume size, a larger file in a
// cabinet of its own, every cabinet checked, listed and extracted by the ordinary cabinet tools;
// names made unique; and sources that cannot be packed (missing or gone midway, a folder, a pipe,
// one too large for the format) stopping the run with a clear error while the cabinets already
// written stay.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "common/cabinet/cab_volumes.h"
#include "support/cab_tools.h"
#include "support/file_contents.h"
#include "support/named_pipe.h"
#include "support/temp_folder.h"

namespace {

constexpr uint64_t kMb = 1 << 20;

// Bytes that do not compress, so that sizes on disk are the worst case.
std::vector<uint8_t> RandomBytes(size_t n, unsigned seed) {
  // A fixed seed repeats the same bytes on every run. Within a test each file gets its own seed,
  // so contents swapped between two files would be noticed.
  std::mt19937 gen(seed);
  std::vector<uint8_t> bytes(n);
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(gen());
  return bytes;
}

// Sources, cabinets and extracted files live in three separate folders, so counting cabinets sees
// only output and unpacking cannot overwrite the files it is compared with.
class CabVolumes : public ::testing::Test {
 protected:
  // The name may include a subfolder, which the test must have created beforehand.
  std::string Source(const std::string& name, size_t size, unsigned seed) {
    const std::string path = Sources.File(name);
    EXPECT_TRUE(WriteBytes(path, RandomBytes(size, seed)));
    return path;
  }
  // The folder is passed with its closing slash. The name pattern has to agree with Cab(), which
  // counts from 0: Cab(0) is elog000.cab.
  TCabVolumesJob Job(std::vector<std::string> paths, uint64_t volume) const {
    return {std::move(paths), Out.Path + "/", "elog%03d.cab", volume};
  }
  std::string Cab(int n) const {
    char name[32];
    std::snprintf(name, sizeof name, "elog%03d.cab", n);
    return Out.File(name);
  }
  // Looks at the extension alone, so a leftover temporary with another ending is not counted and
  // needs TempFilesBeside.
  int CabCount() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(Out.Path))
      n += e.path().extension() == ".cab" ? 1 : 0;
    return n;
  }
  // Every cabinet passes the tools' checks; the files taken out, in cabinet order.
  std::vector<std::string> CheckedMembers(int cabinets) {
    if (!HasTool("cabextract") || !HasTool("gcab")) {
      ADD_FAILURE() << "cabextract and gcab are needed (scripts/lib/setup.sh installs them)";
      return {};
    }
    std::vector<std::string> names;
    for (int n = 0; n < cabinets; ++n) {
      std::string output;
      EXPECT_EQ(RunTool("cabextract -t " + ShellQuoted(Cab(n)), output), 0) << output;
      EXPECT_EQ(RunTool("gcab -t " + ShellQuoted(Cab(n)), output), 0) << output;
      // All cabinets are unpacked into one folder, where a name used twice would overwrite the
      // earlier file. The tests read the extracted contents from there after this call.
      EXPECT_EQ(RunTool("cabextract -q -d " + ShellQuoted(Extracted.Path) + " " + ShellQuoted(Cab(n)),
                        output),
                0)
          << output;
      for (const TCabListed& f : GcabList(Cab(n))) names.push_back(f.Name);
    }
    return names;
  }

  TTempFolder Sources, Out, Extracted;
};

void SkipWithoutTools() {
  if (!HasTool("cabextract") || !HasTool("gcab"))
    GTEST_SKIP() << "cabextract or gcab is not installed (scripts/lib/setup.sh installs both)";
}

TEST_F(CabVolumes, ThreeMegabytesInSeveralFilesFillThreeOrMoreOneMegabyteCabinets) {
  SkipWithoutTools();
  std::vector<std::string> paths;
  // Six files of 512 KiB make 3 MiB that will not compress, so with the cabinets' own headers
  // fewer than three volumes of 1 MiB cannot hold them.
  for (int i = 0; i < 6; ++i)
    paths.push_back(Source("part" + std::to_string(i) + ".bin", 512 * 1024, 10 + i));
  paths.push_back(Source("small.txt", 1000, 3));
  const TCabVolumesResult r = WriteCabinetVolumes(Job(paths, kMb));
  ASSERT_TRUE(r.Ok);
  EXPECT_GE(r.Written, 3);
  EXPECT_EQ(CabCount(), r.Written);
  for (int n = 0; n < r.Written; ++n) {
    EXPECT_LE(std::filesystem::file_size(Cab(n)), kMb) << n;
    EXPECT_GT(std::filesystem::file_size(Cab(n)), 0u) << n;
  }
  const std::vector<std::string> names = CheckedMembers(r.Written);
  ASSERT_EQ(names.size(), paths.size());
  // Compares position by position: the members, taken cabinet after cabinet, must keep the order
  // of the job's paths.
  for (size_t i = 0; i < paths.size(); ++i) {
    const std::string name = std::filesystem::path(paths[i]).filename();
    EXPECT_EQ(names[i], name);
    EXPECT_EQ(ReadBytes(Extracted.File(name)), ReadBytes(paths[i])) << name;
  }
}

TEST_F(CabVolumes, GcabListsEachFileWithItsSizeAndModificationTime) {
  SkipWithoutTools();
  const std::string a = Source("config.kwv", 3000, 1);
  const std::string b = Source("log.kwv", 70000, 2);
  // Moves one file 400 days back, so a cabinet stamped with the current time, or with one time for
  // both members, would fail.
  std::filesystem::last_write_time(
      a, std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400));
  // The empty path in the middle is passed over: it is neither an error nor a member, and two
  // files are listed.
  const TCabVolumesResult r = WriteCabinetVolumes(Job({a, "", b}, 2 * kMb));
  ASSERT_TRUE(r.Ok);
  ASSERT_EQ(r.Written, 1);
  const std::vector<TCabListed> listed = GcabList(Cab(0));
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0].Name, "config.kwv");
  EXPECT_EQ(listed[0].Size, 3000);
  EXPECT_EQ(listed[0].Time, CabTimeOf(a));
  EXPECT_EQ(listed[1].Name, "log.kwv");
  EXPECT_EQ(listed[1].Size, 70000);
  EXPECT_EQ(listed[1].Time, CabTimeOf(b));
}

TEST_F(CabVolumes, AFileLargerThanAVolumeTakesACabinetOfItsOwn) {
  SkipWithoutTools();
  const std::string small1 = Source("a.kwv", 1000, 1);
  // At 1.5 MiB this exceeds the 1 MiB volume. The cabinet holding a.kwv is closed despite its free
  // room, big.bmp goes alone into the second, and the two files after it share the third.
  const std::string big = Source("big.bmp", 3 * kMb / 2, 2);
  const std::string small2 = Source("b.kwv", 1000, 3);
  const std::string empty = Source("empty.kwv", 0, 4);
  const TCabVolumesResult r = WriteCabinetVolumes(Job({small1, big, small2, empty}, kMb));
  ASSERT_TRUE(r.Ok);
  ASSERT_EQ(r.Written, 3);
  EXPECT_EQ(GcabList(Cab(0)).size(), 1u);
  ASSERT_EQ(GcabList(Cab(1)).size(), 1u);
  EXPECT_EQ(GcabList(Cab(1))[0].Name, "big.bmp");
  EXPECT_EQ(GcabList(Cab(2)).size(), 2u);
  // Called for its tool checks and for the extraction that the next two checks rely on; the names
  // are not needed here.
  CheckedMembers(r.Written);
  EXPECT_EQ(ReadBytes(Extracted.File("big.bmp")), ReadBytes(big));
  // A file of no bytes must still come out as a file.
  EXPECT_TRUE(std::filesystem::exists(Extracted.File("empty.kwv")));
}

TEST_F(CabVolumes, FilesOfOneNameFromTwoFoldersAreBothKept) {
  SkipWithoutTools();
  // Has to exist before Source can write other/mask.bmp into it.
  std::filesystem::create_directory(Sources.File("other"));
  const std::string a = Source("mask.bmp", 2000, 1);
  const std::string b = Source("other/mask.bmp", 3000, 2);
  const TCabVolumesResult r = WriteCabinetVolumes(Job({a, b}, kMb));
  ASSERT_TRUE(r.Ok);
  const std::vector<std::string> names = CheckedMembers(r.Written);
  EXPECT_EQ(names, (std::vector<std::string>{"mask.bmp", "mask (2).bmp"}));
  // Shows that the renamed member carries the second file's bytes and not a second copy of the
  // first.
  EXPECT_EQ(ReadBytes(Extracted.File("mask (2).bmp")), ReadBytes(b));
}

TEST(CabMemberName, IsTheFileNameMadeUniqueWithinTheArchive) {
  struct TCase {
    std::vector<std::string> Paths;
    std::string Last;
  };
  // Only the name of the last path is compared. In the row that begins with "x (2).bmp", the third
  // path finds both "x.bmp" and "x (2).bmp" taken and moves on to 3. A leading dot does not start
  // an extension, so the number follows ".hidden" as a whole.
  const TCase cases[] = {
      {{"/d/cfg122a1.kwv"}, "cfg122a1.kwv"},
      {{"/a/x.bmp", "/b/x.bmp"}, "x (2).bmp"},
      {{"/a/x.bmp", "/b/x.bmp", "/c/x.bmp"}, "x (3).bmp"},
      {{"/a/README", "/b/README"}, "README (2)"},
      {{"/a/.hidden", "/b/.hidden"}, ".hidden (2)"},
      {{"/a/back\\slash.txt"}, "back_slash.txt"},
      {{"/a/x (2).bmp", "/b/x.bmp", "/c/x.bmp"}, "x (3).bmp"},
      {{"plain.kwv"}, "plain.kwv"},
  };
  for (const TCase& c : cases) {
    // The list of used names starts empty for each case and grows with each call; uniqueness holds
    // only within one such list.
    std::vector<std::string> used;
    std::string last;
    for (const std::string& p : c.Paths) last = CabMemberName(p, used);
    EXPECT_EQ(last, c.Last) << c.Paths.back();
  }
}

TEST_F(CabVolumes, ASourceThatCannotBeReadStopsTheRunAndKeepsTheCabinetsWritten) {
  SkipWithoutTools();
  // Two files of 700 KiB make 1400 KiB, over the 1024 KiB volume, so the first cabinet is already
  // closed when the third, bad source is reached.
  const std::string first = Source("first.bin", 700 * 1024, 1);
  const std::string second = Source("second.bin", 700 * 1024, 2);
  std::filesystem::create_directory(Sources.File("folder"));
  TNamedPipe pipe(Sources.File("pipe"));
  ASSERT_TRUE(pipe.Made());
  // A sparse file one byte over what a folder of the format holds.
  const std::string huge = Sources.File("huge.bmp");
  ASSERT_TRUE(WriteText(huge, ""));
  // Growing the file by resizing writes no data, so the test needs hardly any disk space for it.
  std::filesystem::resize_file(huge, CAB_MAX_MEMBER_BYTES + 1);
  struct TCase {
    std::string Bad;
    int Oper, Type;
  };
  // Each bad source has its own pair of operation and errno value, so a caller can tell a missing
  // file from a folder, a pipe or an oversized file.
  const TCase cases[] = {
      {Sources.File("vanished.kwv"), CAB_ERR_OPEN_SRC, ENOENT},
      {Sources.File("folder"), CAB_ERR_OPEN_SRC, EISDIR},
      {pipe.Path, CAB_ERR_OPEN_SRC, EINVAL},
      {huge, CAB_ERR_FORMAT_LIMIT, EFBIG},
  };
  for (const TCase& c : cases) {
    // Clears the cabinets of the previous case, since the count below must cover this run alone.
    std::filesystem::remove_all(Out.Path + "/");
    std::filesystem::create_directory(Out.Path);
    const std::vector<uint8_t> before = ReadBytes(first);
    TCabVolumesResult r;
    // Opening a pipe that has no writer would normally wait for one, so the run is also checked
    // for returning promptly.
    EXPECT_TRUE(pipe.ReturnsAtOnce([&] { r = WriteCabinetVolumes(Job({first, second, c.Bad}, kMb)); }));
    EXPECT_FALSE(r.Ok) << c.Bad;
    EXPECT_EQ(r.Error.Oper, c.Oper) << c.Bad;
    EXPECT_EQ(r.Error.Type, c.Type) << c.Bad;
    // The first cabinet was full and written; the one being filled is not.
    EXPECT_EQ(r.Written, 1) << c.Bad;
    EXPECT_EQ(CabCount(), 1) << c.Bad;
    std::string output;
    EXPECT_EQ(RunTool("cabextract -t " + ShellQuoted(Cab(0)), output), 0) << output;
    EXPECT_EQ(ReadBytes(first), before);
    // The abandoned second cabinet must leave no temporary behind either.
    EXPECT_TRUE(TempFilesBeside(Cab(1)).empty());
  }
}

TEST_F(CabVolumes, ACabinetThatCannotBeWrittenIsReportedAndLeavesNothing) {
  TCabVolumesJob job = Job({Source("a.kwv", 100, 1)}, kMb);
  // The source is readable, so the missing output folder is the only cause of failure, and the
  // writer must not create it.
  job.Folder = Out.File("missing") + "/";
  const TCabVolumesResult r = WriteCabinetVolumes(job);
  EXPECT_FALSE(r.Ok);
  EXPECT_EQ(r.Written, 0);
  EXPECT_EQ(r.Error.Oper, CAB_ERR_CAB_FILE);
  EXPECT_NE(r.Error.Type, 0);
  EXPECT_EQ(CabCount(), 0);
}

TEST(CabMember, ReadsTheWholeFileWithItsTime) {
  TTempFolder dir;
  const std::string path = dir.File("x.kwv");
  // The carriage return and line feed must both survive, which a read that converts line ends
  // would not manage.
  ASSERT_TRUE(WriteText(path, "abc\r\n"));
  TCabMember m;
  TCabError err;
  ASSERT_TRUE(ReadCabMember(path, m, err));
  EXPECT_EQ(m.Bytes, "abc\r\n");
  struct stat st {};
  ASSERT_EQ(stat(path.c_str(), &st), 0);
  // The member's time is held in whole seconds; the fraction from stat is ignored.
  EXPECT_EQ(m.MTime, st.st_mtim.tv_sec);
  EXPECT_EQ(err.Oper, 0);
}

}  // namespace
