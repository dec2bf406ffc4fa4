/*
 * Reads the settings the kernel holds, alters only the speed fields and writes them back, so the
 * mode set by SetRawLine survives.
 */
#include "link/serial/serial_baud.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

bool SetCustomBaudRate(int fd, unsigned rate) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  // IBSHIFT addresses the input half; BOTHER in both halves makes the kernel use the numeric rates
  // below.
  t.c_cflag &= ~(CBAUD | (CBAUD << IBSHIFT));
  t.c_cflag |= BOTHER | (BOTHER << IBSHIFT);
  t.c_ispeed = rate;
  t.c_ospeed = rate;
  return ioctl(fd, TCSETS2, &t) == 0;
}

bool ReadBaudRate(int fd, unsigned& rate) {
  struct termios2 t {};
  if (ioctl(fd, TCGETS2, &t) != 0) return false;
  rate = t.c_ospeed;
  return true;
}
