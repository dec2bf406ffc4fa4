#include "toolpath/model/toolpath.h"

// Records appended per flush of the command and snapshot files.
constexpr int kWriteBuffer = 16384;

TToolpath::TToolpath()
    : FastPlungeZ(G_NONE),
      States(kWriteBuffer),
      Cmds(kWriteBuffer),
      SurfCmds(kWriteBuffer),
      ActiveList(&Cmds) {}

TToolpath::~TToolpath() = default;

TToolpath gToolpath;
