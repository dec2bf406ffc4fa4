#include "toolpath/writer/replace_toolpath.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "common/files/file_replace.h"
#include "common/files/written_files.h"
#include "document/doc/kwelt_doc.h"
#include "document/seams/mill_view_services.h"

bool MoveWorkingFile(const std::string& workingFile, const std::string& targetName) {
  // A file replaced keeps its permissions, as the user set them.
  struct stat target {};
  if (::stat(targetName.c_str(), &target) == 0)
    ::chmod(workingFile.c_str(), target.st_mode & 07777);
  if (std::rename(workingFile.c_str(), targetName.c_str()) == 0) return true;
  if (errno != EXDEV) return false;
  // The data folder lies on another file system: the copy takes the name whole, then the
  // working file goes.
  if (!ReplaceFileWithCopyOf(targetName, workingFile)) return false;
  ::unlink(workingFile.c_str());
  return true;
}

int ReplaceToolpathFile(const std::string& workingFile, const std::string& targetName,
                        bool* moved) {
  if (moved) *moved = false;
  if (!gDoc || !MoveWorkingFile(workingFile, targetName)) return 0;
  if (moved) *moved = true;
  // A program that cannot be remembered is only asked about once more next time.
  RememberWrittenFile(targetName);
  IMillViewServices& views = MillViewServices();
  TCamera3D camera;
  const bool view3D = views.Has3DView();
  if (view3D) camera = views.GetCamera3D();
  if (!gDoc->OpenFile(targetName, OPEN_NO_DIVE_CHECK)) return 0;
  if (view3D && views.Has3DView()) views.ResetView3D(&camera);
  return 1;
}
