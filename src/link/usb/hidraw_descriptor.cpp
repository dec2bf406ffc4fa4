/*
 * Turns a device path into its node name, builds the path of the matching class file from it and
 * reads that file to its end into a local buffer. The caller's vector is replaced only once the
 * whole read has passed its checks.
 */
#include "link/usb/hidraw_descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "common/texts/link_error_text.h"
#include "link/usb/hid_transport.h"

namespace {

// Closes the descriptor file however its read ends.
class TDescriptorFile {
 public:
  explicit TDescriptorFile(const std::string& path)
      : Fd(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
  ~TDescriptorFile() {
    if (Fd >= 0) close(Fd);
  }
  // A copy would close the same descriptor number twice, so copying is barred.
  TDescriptorFile(const TDescriptorFile&) = delete;
  TDescriptorFile& operator=(const TDescriptorFile&) = delete;
  const int Fd;
};

}  // namespace

std::string HidrawNodeName(const std::string& devicePath) {
  const size_t slash = devicePath.rfind('/');
  return slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
}

unsigned ReadHidrawReportDescriptor(const std::string& devicePath, std::vector<uint8_t>& desc,
                                    const std::string& classFolder) {
  const std::string name = HidrawNodeName(devicePath);
  if (name.empty()) return LINK_ERR_FILE_NOT_FOUND;
  const TDescriptorFile file(classFolder + "/" + name + "/device/report_descriptor");
  if (file.Fd < 0) return Win32CodeFromErrno(errno);
  // One byte more than a descriptor may hold, so that an overlong file shows as one.
  std::vector<uint8_t> bytes(HID_MAX_DESCRIPTOR_BYTES + 1);
  size_t got = 0;
  // One read may return fewer bytes than asked for, so reading goes on until the end of the file
  // or a full buffer; an interrupted read is repeated.
  while (got < bytes.size()) {
    const ssize_t n = read(file.Fd, bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return Win32CodeFromErrno(errno);
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  // A full buffer means at least 4097 bytes, one past the limit; exactly 4096 still pass.
  if (got > HID_MAX_DESCRIPTOR_BYTES) return LINK_ERR_INVALID_DATA;
  bytes.resize(got);
  desc = std::move(bytes);
  return 0;
}
