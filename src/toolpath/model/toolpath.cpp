#include "toolpath/model/toolpath.h"

// Records appended per flush of the snapshot file.
constexpr int kWriteBuffer = 16384;
// Records appended per flush of the command files: 6 MiB, a whole number of 2 MiB blocks, so
// that the system keeps the file's pages in large blocks, which a long pass over the mapped
// commands (the 3D pane's) reads several times faster than pages written in pieces.
constexpr int kCmdWriteBuffer = 262144;
static_assert(kCmdWriteBuffer * sizeof(TVecCmd) % (2 << 20) == 0);

// The arrays keep their defaults: a 128 MiB window with the record asked for a quarter in, on
// page boundaries. The other fields start as Reset leaves them without a main frame; Reset
// itself reads the options, which may not be made yet while globals are constructed.
TToolpath::TToolpath()
    : FastPlungeZ(G_NONE),
      States(kWriteBuffer),
      Cmds(kCmdWriteBuffer),
      SurfCmds(kCmdWriteBuffer),
      ActiveList(&Cmds) {}

// The working files go with the toolpath; the rest frees itself.
TToolpath::~TToolpath() {
  States.CloseDelete();
  Cmds.CloseDelete();
  SurfCmds.CloseDelete();
}

TToolpath gToolpath;
