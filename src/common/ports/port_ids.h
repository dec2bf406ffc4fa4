#pragma once
// Machine port identifiers, as the configuration keeps them and the link opens them. A port
// identifier is one 32-bit value: -1 no port, 0 any USB machine (the first one found), 1..100 a
// COM port, 0x02000000..0x02FFFFFF a USB machine (its serial number under bit 25). The bare
// 0x02000000 stands for the first USB machine found when searching.

#include <cstdint>

inline constexpr uint32_t MX_PORT_NONE = 0xFFFFFFFFu;  // -1
inline constexpr uint32_t MX_PORT_ANY_USB = 0;
inline constexpr uint32_t MX_PORT_MAX_COM = 100;

inline bool IsComPortId(uint32_t id) { return id >= 1 && id <= MX_PORT_MAX_COM; }
inline constexpr uint32_t MX_USB_ID_BASE = 0x02000000;

// A value whose top byte is 0x02 names a USB machine.
inline bool IsUsbPortId(uint32_t id) { return (id >> 24) == 0x02; }
