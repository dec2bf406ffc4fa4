#include "support/without_file_override.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <thread>

namespace {

// The capabilities that let a process write, search or change a file regardless of its mode.
constexpr int kOverrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

// Drops the overrides from the calling thread's effective and permitted sets: access() takes
// a root caller's permitted set as its effective one, so dropping them from the effective set
// alone would not do.
bool DropOverrides() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3]{};
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : kOverrides) {
    const unsigned bit = 1u << (cap % 32);
    data[cap / 32].effective &= ~bit;
    data[cap / 32].permitted &= ~bit;
    data[cap / 32].inheritable &= ~bit;
  }
  if (syscall(SYS_capset, &header, data) != 0) return false;
  if (syscall(SYS_capget, &header, data) != 0) return false;
  for (int cap : kOverrides) {
    if (data[cap / 32].effective & (1u << (cap % 32))) return false;
  }
  return true;
}

}  // namespace

bool RunWithoutFileOverride(const std::function<void()>& steps) {
  bool dropped = false;
  std::thread([&] {
    dropped = DropOverrides();
    if (dropped) steps();
  }).join();
  return dropped;
}
