#pragma once
// Custom line rates. A rate such as 125000 baud has no constant of its own; the kernel takes it
// through the second form of the terminal settings, whose header clashes with <termios.h>, so
// the call lives alone in its own source file behind these plain declarations.

// Sets both directions of the open terminal to the rate; false when the driver refuses.
bool SetCustomBaudRate(int fd, unsigned rate);
// The output rate the driver now holds; false when it cannot be read.
bool ReadBaudRate(int fd, unsigned& rate);
