/*
 * Checks the functions that split, change and shorten paths as plain text, without any file on
 * disk. The tests are tables of a path and its expected results, with the input put into each
 * failure message. ReplaceFileExt and ShortenPath change the string they are given, so those loops
 * copy the path first.
 */
#include "common/files/path_names.h"

#include <gtest/gtest.h>

TEST(PathNames, PartsOfAPath) {
  struct TCase {
    const char* Path;
    const char* NameExt;
    const char* Dir;
    const char* DirSlash;
    const char* NoExt;
    const char* Ext;
  };
  // An extension starts at the last dot of the file name, so "arch.tar.gz" gives ".gz" and the dot
  // in "/a/b.c/name" does not count. The extension comes back in lower case while the other parts
  // keep theirs, so joining "/a/b/Photo" and ".bmp" does not restore "/a/b/Photo.BMP". A path
  // ending in '/' has an empty file name.
  const TCase cases[] = {
      {"/dir/name.ext", "name.ext", "/dir", "/dir/", "/dir/name", ".ext"},
      {"/a/b/Photo.BMP", "Photo.BMP", "/a/b", "/a/b/", "/a/b/Photo", ".bmp"},
      {"/a/b.c/name", "name", "/a/b.c", "/a/b.c/", "/a/b.c/name", ""},
      {"/a/arch.tar.gz", "arch.tar.gz", "/a", "/a/", "/a/arch.tar", ".gz"},
      {"name.ext", "name.ext", "", "", "name", ".ext"},
      {"/name.ext", "name.ext", "/", "/", "/name", ".ext"},
      {"/dir/", "", "/dir", "/dir/", "/dir/", ""},
      {"", "", "", "", "", ""},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Path);
    EXPECT_EQ(GetFileNameExt(c.Path), c.NameExt);
    // The root folder is "/" with or without the flag, since without its slash it would be empty,
    // like the folder of a bare name.
    EXPECT_EQ(GetFileDir(c.Path, false), c.Dir);
    EXPECT_EQ(GetFileDir(c.Path, true), c.DirSlash);
    EXPECT_EQ(RemoveFileExt(c.Path), c.NoExt);
    EXPECT_EQ(GetFileExt(c.Path), c.Ext);
  }
}

TEST(PathNames, ReplaceFileExtAddsTheDotWhenMissing) {
  struct TCase {
    const char* Path;
    const char* Ext;
    const char* Result;
  };
  // An empty extension takes the old one off and leaves no dot behind. A dot in a folder name is
  // left alone, so "/a.b/pic" gains ".kwl" at its end.
  const TCase cases[] = {
      {"/a/pic.jpg", ".bmp", "/a/pic.bmp"}, {"/a/pic.jpg", "bmp", "/a/pic.bmp"},
      {"/a/pic", "bmp", "/a/pic.bmp"},      {"/a.b/pic", ".kwl", "/a.b/pic.kwl"},
      {"/a/pic.jpg", "", "/a/pic"},
  };
  for (const TCase& c : cases) {
    std::string path = c.Path;
    ReplaceFileExt(path, c.Ext);
    EXPECT_EQ(path, c.Result) << c.Path << " + " << c.Ext;
  }
}

TEST(PathNames, ShortenPathLetsLeadingFoldersGiveWay) {
  struct TCase {
    const char* Path;
    std::size_t Max;
    const char* Result;
  };
  // The file name is kept whole whatever the limit. In the last case 53 characters lose the first
  // 19, "/home/operator/work", and gain "/...", which makes 38.
  const TCase cases[] = {
      // 29 characters, 6 too many: the cut comes after the first '/' with 9 characters before.
      {"/a/bb/ccc/dddd/eeeee/file.txt", 23, "/.../dddd/eeeee/file.txt"},
      // Short enough, or too short a folder part, stays as it is.
      {"/a/bb/ccc/dddd/eeeee/file.txt", 29, "/a/bb/ccc/dddd/eeeee/file.txt"},
      {"/abc/a-very-long-file-name.txt", 10, "/abc/a-very-long-file-name.txt"},
      // No '/' far enough in: everything of the folder goes, and the result stays too long.
      {"/ab/cd/a-very-long-file-name.txt", 10, "/.../a-very-long-file-name.txt"},
      // Menu entries of the recent list shorten to 40.
      {"/home/operator/work/stones/2024/spring/portrait-7.kwl", 40,
       "/.../stones/2024/spring/portrait-7.kwl"},
  };
  for (const TCase& c : cases) {
    std::string path = c.Path;
    ShortenPath(path, c.Max);
    EXPECT_EQ(path, c.Result) << c.Path << " to " << c.Max;
  }
}

// The whole name before the extension must match, so "untitled1" is an ordinary name, and so is a
// file inside a folder called "untitled".
TEST(PathNames, UntitledNameIgnoresCaseFolderAndExtension) {
  EXPECT_TRUE(IsUntitledName("/data/untitled.kwl"));
  EXPECT_TRUE(IsUntitledName("Untitled.BMP"));
  EXPECT_TRUE(IsUntitledName("/x/UNTITLED"));
  EXPECT_FALSE(IsUntitledName("/data/untitled1.kwl"));
  EXPECT_FALSE(IsUntitledName("/untitled/name.kwl"));
  EXPECT_FALSE(IsUntitledName(""));
}
