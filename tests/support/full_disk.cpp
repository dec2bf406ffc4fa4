#include "support/full_disk.h"

#include <signal.h>

TFullDisk::TFullDisk() {
  getrlimit(RLIMIT_FSIZE, &Kept);
  // A write past the limit raises SIGXFSZ, which would end the process; ignored, the write
  // fails with EFBIG instead.
  KeptHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit none = Kept;
  none.rlim_cur = 0;
  setrlimit(RLIMIT_FSIZE, &none);
}

TFullDisk::~TFullDisk() {
  setrlimit(RLIMIT_FSIZE, &Kept);
  signal(SIGXFSZ, KeptHandler);
}
