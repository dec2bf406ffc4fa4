/*
 * Turns a numeric link failure into one line of text. An errno value can be mapped to a
 * Win32-style code, and a code is then described from two lists: one whose wording comes from the
 * string table and follows the chosen language, and one with fixed English wording. A code found
 * in neither is still shown by its number, with an empty description.
 */
#include "common/texts/link_error_text.h"

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/texts/string_table.h"

namespace {

enum : unsigned {
  ERR_SUCCESS = 0,
  ERR_INVALID_FUNCTION = 1,
  ERR_FILE_NOT_FOUND = 2,
  ERR_ACCESS_DENIED = 5,
  ERR_INVALID_HANDLE = 6,
  ERR_INVALID_DATA = 13,
  ERR_CRC = 23,
  ERR_GEN_FAILURE = 31,
  ERR_INVALID_PARAMETER = 87,
  ERR_SEM_TIMEOUT = 121,
  ERR_WAIT_TIMEOUT = 258,
  ERR_BAD_DEVICE = 433,
  ERR_OPERATION_ABORTED = 995,
  ERR_IO_INCOMPLETE = 996,
  ERR_DEVICE_NOT_CONNECTED = 1167,
};

constexpr int kCodeFormat = 478;
constexpr int kCrcMismatch = 190;
constexpr int kControlSumError = 1042;

struct TCodeText {
  unsigned Code;
  int StringId;
};

constexpr TCodeText kLinkTexts[] = {
    {ERR_INVALID_FUNCTION, 1046}, {ERR_FILE_NOT_FOUND, 1045},    {ERR_INVALID_DATA, 1047},
    {ERR_GEN_FAILURE, 1048},      {ERR_INVALID_PARAMETER, 1049}, {ERR_WAIT_TIMEOUT, 1051},
    {ERR_BAD_DEVICE, 1055},       {ERR_OPERATION_ABORTED, 1052}, {ERR_IO_INCOMPLETE, 1053},
    {ERR_DEVICE_NOT_CONNECTED, 1054},
};

// The system's own wording of the other codes a link can meet.
struct TSystemText {
  unsigned Code;
  const char* Text;
};

constexpr TSystemText kSystemTexts[] = {
    {ERR_ACCESS_DENIED, "Access is denied."},
    {ERR_INVALID_HANDLE, "The handle is invalid."},
    {ERR_SEM_TIMEOUT, "The semaphore timeout period has expired."},
};

std::string Describe(unsigned code, bool crc) {
  // Handled before the lists because code 23 has two wordings and the flag picks between them.
  if (code == ERR_CRC) return LoadStr(crc ? kCrcMismatch : kControlSumError);
  for (const TCodeText& t : kLinkTexts)
    if (t.Code == code) return LoadStr(t.StringId);
  for (const TSystemText& t : kSystemTexts)
    if (t.Code == code) return t.Text;
  return {};
}

}  // namespace

// Several errno values fold into one code, so the mapping cannot be undone: EACCES and EPERM both
// give 5, while ENODEV, ENXIO and EIO give 1167. A value not listed becomes 31, so a nonzero errno
// never reads as success.
unsigned Win32CodeFromErrno(int err) {
  switch (err) {
    case 0: return ERR_SUCCESS;
    case EACCES:
    case EPERM: return ERR_ACCESS_DENIED;
    case ENOENT: return ERR_FILE_NOT_FOUND;
    case ENODEV:
    case ENXIO:
    case EIO: return ERR_DEVICE_NOT_CONNECTED;
    case ETIMEDOUT: return ERR_WAIT_TIMEOUT;
    case ECANCELED: return ERR_OPERATION_ABORTED;
    case EINVAL: return ERR_INVALID_PARAMETER;
    default: return ERR_GEN_FAILURE;
  }
}

std::string ShowLinkSysError(unsigned code, int direction, bool crc) {
  const char* dir = direction == 1 ? "/TX" : direction == 0 ? "/RX" : "";
  std::string format = LoadStr(kCodeFormat);
  std::string desc = Describe(code, crc);
  // The first call only measures the text; the second writes it into a buffer with one byte more
  // for the terminator, which the returned string leaves out. The format must take an unsigned and
  // two strings in this order.
  int n = std::snprintf(nullptr, 0, format.c_str(), code, dir, desc.c_str());
  if (n < 0) return {};
  std::vector<char> buf(static_cast<std::size_t>(n) + 1);
  std::snprintf(buf.data(), buf.size(), format.c_str(), code, dir, desc.c_str());
  return std::string(buf.data(), static_cast<std::size_t>(n));
}
