/*
 * Checks file rewriting that goes through a temporary file in the same folder, which then takes
 * the target's name. The tests follow that path from the choice of the real target and the
 * creation and naming of the temporary to the move into place, and look at the folder after
 * success and after failure. The process id inside a temporary name ties them together: a later
 * save reads it back to tell what a dead process left from what a running one still writes. Forked
 * children stand in for other running copies of the program.
 */
#include "common/files/file_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/file_contents.h"
#include "support/full_disk.h"
#include "support/temp_folder.h"

namespace {

// The mask keeps the permission bits and the set-id and sticky bits, and drops the file type. A
// path that cannot be examined gives 0, which no expected mode here equals.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// Counts folders and links as well as files, so any stray entry shows up whatever its name.
size_t FilesIn(const std::string& folder) {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(folder)) ++n;
  return n;
}

}  // namespace

TEST(FileReplace, ARewriteKeepsThePermissionsAndLeavesNoTemporary) {
  TTempFolder dir;
  const std::string path = dir.File("state.kwv");
  ASSERT_TRUE(ReplaceFileData(path, "one"));
  EXPECT_EQ(ReadText(path), "one");
  // The mask can be read only by setting it, so it is set to 0 for a moment and put back by the
  // next call.
  const mode_t umaskNow = ::umask(0);
  ::umask(umaskNow);
  EXPECT_EQ(ModeOf(path), 0666 & ~umaskNow) << "a new file gets the usual permissions";

  // 0640 lacks the read bit for others that a new file gets under the common mask 022 (0644), so a
  // rewrite that fell back to fresh permissions would show.
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(ReplaceFileData(path, "two"));
  EXPECT_EQ(ReadText(path), "two");
  EXPECT_EQ(ModeOf(path), 0640u);
  EXPECT_TRUE(TempFilesBeside(path).empty());
  EXPECT_EQ(FilesIn(dir.Path), 1u);
}

TEST(FileReplace, EveryTemporaryNameIsNewAndBesideTheFile) {
  TTempFolder dir;
  const std::string path = dir.File("cfg.kwv");
  std::set<std::string> names;
  std::vector<int> fds;
  // The files are closed but not removed inside the loop, so all fifty exist side by side and each
  // new name has to avoid those before it.
  for (int i = 0; i < 50; ++i) {
    std::string name;
    const int fd = CreateTempFileBeside(path, name);
    ASSERT_GE(fd, 0);
    fds.push_back(fd);
    EXPECT_EQ(std::filesystem::path(name).parent_path(), std::filesystem::path(dir.Path));
    // A search that may match only at position 0 is a prefix test: the temporary name is the full
    // path, a dot, and more.
    EXPECT_EQ(name.rfind(path + ".", 0), 0u) << name;
    EXPECT_TRUE(names.insert(name).second) << name;
  }
  for (int fd : fds) ::close(fd);
  EXPECT_EQ(TempFilesBeside(path).size(), 50u);
}

TEST(FileReplace, AFailedRewriteLeavesTheOldFileAndNoTemporary) {
  TTempFolder dir;
  // The first writer fails by its own account. The second reports what write() returned, so its
  // failure has to come from the simulated full disk.
  const struct {
    const char* what;
    std::string path;
    TFileWriter writer;
  } cases[] = {
      {"the writer fails", dir.File("a.kwv"), [](int) { return false; }},
      {"the disk takes no more data", dir.File("b.kwv"),
       [](int fd) { return ::write(fd, "new", 3) == 3; }},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(WriteText(c.path, "old")) << c.what;
    {
      // The block limits the full disk to the rewrite: the old contents are written before it
      // begins and read back after it ends.
      const TFullDisk full;
      EXPECT_FALSE(ReplaceFile(c.path, c.writer)) << c.what;
    }
    EXPECT_EQ(ReadText(c.path), "old") << c.what;
    EXPECT_TRUE(TempFilesBeside(c.path).empty()) << c.what;
  }
  EXPECT_FALSE(ReplaceFileData(dir.File("no/such/folder/c.kwv"), "x"));
  // The two entries are a.kwv and b.kwv, so the attempt in a folder that does not exist created
  // nothing here either.
  EXPECT_EQ(FilesIn(dir.Path), 2u);
}

// Two copies of the program rewrite one shared file at once: every read finds one writer's
// whole contents, never a mixture, and nothing is left behind.
TEST(FileReplace, WritersInSeveralProcessesNeverMixTheirContents) {
  TTempFolder dir;
  const std::string path = dir.File("ini122a1.kwv");
  constexpr int kWriters = 4, kRounds = 40;
  // Each writer fills 200000 bytes with its own letter, 'a' to 'd'. A partly written file then
  // shows as a wrong size and a mixed one as a second letter.
  auto contentsOf = [](int writer) { return std::string(200000, static_cast<char>('a' + writer)); };
  // The file must be there before the children start, because the reading loop expects full
  // contents from its first round.
  ASSERT_TRUE(ReplaceFileData(path, contentsOf(0)));
  std::vector<pid_t> children;
  for (int w = 0; w < kWriters; ++w) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child leaves through _exit: returning would run the remaining tests a second time and
    // destroy the temporary folder the parent still uses.
    if (pid == 0) {
      bool ok = true;
      // The call stands left of && so that a failed round does not stop the later ones, while ok
      // still remembers the failure.
      for (int i = 0; i < kRounds; ++i) ok = ReplaceFileData(path, contentsOf(w)) && ok;
      ::_exit(ok ? 0 : 1);
    }
    children.push_back(pid);
  }
  std::set<std::string> seen;
  // These reads run while the children are still replacing the file; they are reaped further down.
  for (int i = 0; i < 200; ++i) {
    const std::string text = ReadText(path);
    ASSERT_EQ(text.size(), 200000u);
    ASSERT_EQ(text.find_first_not_of(text[0]), std::string::npos) << "mixed contents";
    seen.insert(text.substr(0, 1));
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string last = ReadText(path);
  EXPECT_EQ(last.find_first_not_of(last[0]), std::string::npos);
  EXPECT_TRUE(TempFilesBeside(path).empty());
}

// A scratch copy skips only the wait for the disk: it is as whole, and a failure as harmless.
TEST(FileReplace, ACopyIsWholeAndTheProgramsToWrite) {
  for (const bool durable : {true, false}) {
    SCOPED_TRACE(durable ? "durable" : "scratch");
    TTempFolder dir;
    const std::string from = dir.File("from.bmp"), to = dir.File("imgb00l122a1.kwv");
    const std::string data(300000, 'p');
    ASSERT_TRUE(WriteText(from, data));
    // The source is made read-only so that a copy which took over its mode would lack the owner's
    // write bit checked below.
    ASSERT_EQ(::chmod(from.c_str(), 0444), 0);
    ASSERT_TRUE(WriteText(to, "older"));
    ASSERT_TRUE(ReplaceFileWithCopyOf(to, from, durable));
    EXPECT_EQ(ReadText(to), data);
    EXPECT_TRUE(ModeOf(to) & S_IWUSR);

    // A missing source and a folder as source must both be refused, leaving the data of the
    // successful copy above in place.
    for (const std::string& source : {dir.File("missing.bmp"), dir.Path}) {
      EXPECT_FALSE(ReplaceFileWithCopyOf(to, source, durable)) << source;
      EXPECT_EQ(ReadText(to), data) << source;
    }
    EXPECT_TRUE(TempFilesBeside(to).empty());
  }
}

TEST(FileReplace, LineEndsBecomeCrLf) {
  EXPECT_EQ(ToCrLf("a\nb\n\n"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(ToCrLf(""), "");
}

namespace {

// The id of a process that ran and is gone.
long DeadPid() {
  // Waiting for the child matters: until it is reaped, an exited process still holds its id and
  // would look alive to a check by number.
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  int status = 0;
  ::waitpid(child, &status, 0);
  return static_cast<long>(child);
}

// Builds a name of the form the rewrite uses, with a chosen process id: "plate.kwl" and 42 give
// "plate.kwl.~vb42-1f-0123abcd.tmp".
std::string TempName(const std::string& file, long pid) {
  return file + ".~vb" + std::to_string(pid) + "-1f-0123abcd.tmp";
}

}  // namespace

TEST(FileReplace, TheTemporaryNameCarriesTheProcessAndIsKnownAgain) {
  TTempFolder dir;
  std::string name;
  const int fd = CreateTempFileBeside(dir.File("plate.kwl"), name);
  ASSERT_GE(fd, 0);
  ::close(fd);
  long pid = 0;
  // The parser gets the bare file name, without its folder.
  ASSERT_TRUE(ParseTempFileName(std::filesystem::path(name).filename().string(), pid)) << name;
  EXPECT_EQ(pid, static_cast<long>(::getpid()));
  // Each refused name breaks one rule: text before the marker, the .tmp ending, a process id made
  // of digits and not zero, eight digits in the last field, lower-case hex, the ~vb marker, and
  // both fields after the id.
  const struct {
    const char* Name;
    bool Ours;
  } cases[] = {
      {"plate.kwl.~vb42-1f-0123abcd.tmp", true},  {".~vb42-1f-0123abcd.tmp", false},
      {"plate.kwl.~vb42-1f-0123abcd", false},     {"plate.kwl.~vb-1f-0123abcd.tmp", false},
      {"plate.kwl.~vb4x2-1f-0123abcd.tmp", false}, {"plate.kwl.~vb42-1f-0123abc.tmp", false},
      {"plate.kwl.~vb42-1F-0123abcd.tmp", false}, {"plate.kwl.~vb0-1f-0123abcd.tmp", false},
      {"plate.kwl.2a-1f-0123abcd.tmp", false},    {"plate.kwl.~vb42-0123abcd.tmp", false},
      {"notes.tmp", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseTempFileName(c.Name, pid), c.Ours) << c.Name;
}

TEST(FileReplace, ASaveRemovesWhatADeadCopyLeftAndKeepsEverythingElse) {
  TTempFolder dir;
  const long dead = DeadPid();
  const std::string layout = dir.File("plate.kwl");
  // The second name belongs to a.bmp, not to the layout being saved: the clean-up covers the whole
  // folder, not just leftovers of the saved file.
  const std::vector<std::string> gone = {TempName(layout, dead), TempName(dir.File("a.bmp"), dead)};
  const std::vector<std::string> kept = {
      TempName(layout, static_cast<long>(::getpid())),   // this copy's own write
      TempName(layout, static_cast<long>(::getppid())),  // a copy that runs
      dir.File("notes.tmp"),                             // the user's
      dir.File("plate.kwl.2a-1f-0123abcd.tmp"),          // not a name of ours
      dir.File("plate.kwl.~vb" + std::to_string(dead) + "-1f-0123abcd.tmp.txt"),
  };
  for (const std::string& f : gone) ASSERT_TRUE(WriteText(f, "half"));
  for (const std::string& f : kept) ASSERT_TRUE(WriteText(f, "kept"));
  // Of a dead copy's name but a folder, a link, or a file still held locked: not removed.
  const std::string folder = TempName(dir.File("folder"), dead);
  std::filesystem::create_directory(folder);
  const std::string link = TempName(dir.File("link"), dead);
  // The link points at notes.tmp, so removing through the link would also show as a loss among the
  // kept files.
  std::filesystem::create_symlink(kept[2], link);
  const std::string held = TempName(dir.File("held"), dead);
  ASSERT_TRUE(WriteText(held, "held"));
  const int heldFd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(heldFd, 0);
  // An flock belongs to this one opening of the file, so a lock tried through another descriptor
  // conflicts with it even inside the same process. That is how a live holder is seen although the
  // name carries a dead id.
  ASSERT_EQ(::flock(heldFd, LOCK_EX), 0);

  ASSERT_TRUE(ReplaceFileData(layout, "whole"));
  EXPECT_EQ(ReadText(layout), "whole");
  for (const std::string& f : gone) EXPECT_FALSE(std::filesystem::exists(f)) << f;
  for (const std::string& f : kept) EXPECT_EQ(ReadText(f), "kept") << f;
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  // is_symlink looks at the link itself and not at its target, so it proves that the link
  // survived.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_TRUE(std::filesystem::exists(held));
  ::close(heldFd);
  // Let go, the held one goes at the next save.
  EXPECT_EQ(RemoveDeadTempFiles(dir.Path), 1);
  EXPECT_FALSE(std::filesystem::exists(held));
}

// The finished temporary file takes the path's name, durable or not: over an old file (which a
// reader that has it open still reads whole), onto a free name; a failure leaves the old file
// and puts nothing aside.
TEST(FileReplace, ATemporaryFileMovesIntoPlaceOrLeavesTheOldFile) {
  for (const bool durable : {true, false}) {
    SCOPED_TRACE(durable ? "durable" : "scratch");
    TTempFolder dir;
    const std::string path = dir.File("imgd00l122a1.kwv");
    std::string tmp;
    // Leaves the name of the new file in tmp for the move that follows. The checks inside return
    // from the lambda alone, which is why it has no result.
    const auto makeTemp = [&](const std::string& text) {
      const int fd = CreateTempFileBeside(path, tmp);
      ASSERT_GE(fd, 0);
      ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
      ::close(fd);
    };
    makeTemp("first");
    ASSERT_TRUE(MoveTempIntoPlace(tmp, path, durable));
    EXPECT_EQ(ReadText(path), "first");

    // Opened before the second move, this descriptor stays on the first file even after the name
    // passes to another one.
    const int reader = ::open(path.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);
    makeTemp("second");
    ASSERT_TRUE(MoveTempIntoPlace(tmp, path, durable));
    EXPECT_EQ(ReadText(path), "second");
    // The zeroed buffer ends the text: five bytes are read into eight, and "second" would have
    // given six.
    char old[8] = {};
    EXPECT_EQ(::pread(reader, old, sizeof old, 0), 5);
    EXPECT_EQ(std::string(old), "first");
    ::close(reader);
    EXPECT_TRUE(TempFilesBeside(path).empty());
    EXPECT_EQ(FilesIn(dir.Path), 1u);

    // The temporary file is gone: the old file stays as it was.
    EXPECT_FALSE(MoveTempIntoPlace(dir.File("gone.tmp"), path, durable));
    EXPECT_EQ(ReadText(path), "second");
    EXPECT_TRUE(TempFilesBeside(path).empty());
    EXPECT_EQ(FilesIn(dir.Path), 1u);

    // A folder at the path is never moved away.
    const std::string folder = dir.File("folder.kwv");
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    // The temporary file is created beside path, in the same folder as the target, so the refusal
    // comes from the target being a folder and not from a missing source.
    makeTemp("third");
    EXPECT_FALSE(MoveTempIntoPlace(tmp, folder, durable));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    ::unlink(tmp.c_str());
  }
}

// A name the user may give (240 characters, up to the longest the system allows) still gets a
// temporary name beside it, cut to the system's limit, and the rewrite works as for any name.
TEST(FileReplace, ALongNameIsRewrittenThroughAShortenedTemporaryName) {
  TTempFolder dir;
  // 236 letters and ".stl" make 240 characters. An ending such as ".~vb42-1f-0123abcd.tmp" adds
  // 22, which gives 262 and passes the usual limit of 255, so the front part has to be cut.
  const std::vector<std::string> paths = {dir.File(std::string(236, 'n') + ".stl"),
                                          LongestNameIn(dir.Path, ".txt")};
  for (const std::string& path : paths) {
    ASSERT_TRUE(WriteText(path, "old"));
    std::string tmp;
    const int fd = CreateTempFileBeside(path, tmp);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    ::close(fd);
    // NAME_MAX limits one path component, so the folder is taken off before measuring.
    const std::string name = tmp.substr(tmp.rfind('/') + 1);
    EXPECT_LE(name.size(), static_cast<size_t>(NAME_MAX));
    long pid = 0;
    EXPECT_TRUE(ParseTempFileName(name, pid));
    EXPECT_EQ(pid, static_cast<long>(::getpid()));
    ::unlink(tmp.c_str());

    EXPECT_TRUE(ReplaceFileData(path, "new"));
    EXPECT_EQ(ReadText(path), "new");
    EXPECT_EQ(FilesIn(dir.Path), 1u);
    // Removed so that the next name again finds an empty folder and the count of one holds.
    std::filesystem::remove(path);
  }
}

// What a rewrite replaces: the file itself, or the file a link leads to, never a pipe.
TEST(FileReplace, TheReplacedFileIsTheLinksTargetAndNeverAPipe) {
  TTempFolder dir;
  const std::string file = dir.File("file.kwv");
  ASSERT_TRUE(WriteText(file, "x"));
  std::filesystem::create_symlink(file, dir.File("link.kwv"));
  std::filesystem::create_symlink(dir.File("link.kwv"), dir.File("chain.kwv"));
  std::filesystem::create_symlink(dir.File("gone.kwv"), dir.File("dangling.kwv"));
  ASSERT_EQ(::mkfifo(dir.File("pipe.kwv").c_str(), 0644), 0);
  std::filesystem::create_symlink(dir.File("pipe.kwv"), dir.File("to_pipe.kwv"));
  std::filesystem::create_directory(dir.File("folder.kwv"));
  // A path reached through a link comes back with all links resolved, including any in the
  // temporary folder's own path, so the expected value must be canonical too. A plain file comes
  // back as it was given.
  const std::string real = std::filesystem::canonical(file);
  // A name that does not exist yet is a valid target, but a link to nothing is not. For the
  // refusals errno tells the reason: ENOENT, EINVAL for a pipe reached directly or through a link,
  // EISDIR for a folder.
  const struct {
    const char* name;
    bool ok;
    std::string target;
    int err;
  } cases[] = {
      {"file.kwv", true, file, 0},         {"new.kwv", true, dir.File("new.kwv"), 0},
      {"link.kwv", true, real, 0},         {"chain.kwv", true, real, 0},
      {"dangling.kwv", false, "", ENOENT}, {"pipe.kwv", false, "", EINVAL},
      {"to_pipe.kwv", false, "", EINVAL},  {"folder.kwv", false, "", EISDIR},
  };
  for (const auto& c : cases) {
    std::string target;
    // Cleared so that a value left by an earlier case cannot pass for the expected one.
    errno = 0;
    EXPECT_EQ(ResolveReplacedFile(dir.File(c.name), target), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(target, c.target) << c.name;
    } else {
      EXPECT_EQ(errno, c.err) << c.name;
    }
  }
}
