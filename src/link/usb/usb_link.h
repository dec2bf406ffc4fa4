#pragma once
// The USB side of the machine link: finding the machines among the HID devices, opening one,
// and the link state that the block transfer (mx_link.h) works on.
//
// A machine is a HID device whose manufacturer string is "TARVU" and whose product string is
// "Morvel-Z9", each compared whole. Its id is its serial number's first 7 characters read as
// hexadecimal, kept to 24 bits, with bit 25 set; its firmware version comes from the device's
// version number.
//
// One thread at a time drives the link (the work thread, the remote-keyboard thread or the
// magnet-test thread), so the state has no lock. The search also runs on the user-interface
// thread; it never touches the link state.

#include <cstdint>
#include <memory>

#include "link/usb/hid_transport.h"
#include "link/wire/mx_info.h"

// Read position of the link while no input report is held.
inline constexpr uint32_t USB_NO_REPORT = 0x10000;
inline constexpr uint32_t USB_DEFAULT_TIMEOUT_MS = 800;

struct TMxUsb {
  // The main link (the work thread's) is USB.
  bool IsUsbOn = false;
  // The magnet-test engine's own link is USB; calls with the magnet-test selector look here.
  bool IsMagnetUsbOn = false;
  // 0 while the link is sound; else the code of the failure (LINK_ERR_*, system codes).
  unsigned LastError = 0;
  // Where that failure happened: 1 a write, 0 a read, -1 neither.
  int ErrorDir = -1;
  // Time-out of one report. The remote-keyboard poll lowers it for its reads.
  uint32_t TimeoutMs = USB_DEFAULT_TIMEOUT_MS;
  // The machine open now (id and device path).
  TMxInfo Port;
  std::unique_ptr<IHidDevice> Device;
  // The report lengths the open device declared, report id included; 0 while none is open.
  int InputReportLen = 0;
  int OutputReportLen = 0;
  // The one report buffer of every read and write: report id, then the payload.
  uint8_t Report[HID_REPORT_SIZE] = {};
  // Payload bytes of the held input report already taken by stream reads.
  uint32_t ReadPos = USB_NO_REPORT;
};

extern TMxUsb gMxUsb;

// Resets gMxUsb: not in use, time-out 800 ms, sound, no port, no device, no report held.
void InitMxUsb();
// Closes the device; no report held.
void CloseMxUsb();

// Searches the present HID devices for machines. With wanted, the first machine whose id equals
// wanted->Id (any machine when that is the bare MX_USB_ID_BASE) is copied into it and the search
// ends; with list, every machine found is appended to it. 1 when wanted was matched or a
// machine was appended.
int FindUsbMxDevices(TMxInfo* wanted, TArMxInfo* list);
// 1 when any machine is on the USB bus.
int IsUsbMachinePresent();

// Closes whatever usb has open; with a null port that is all (1). Else opens the machine of
// port, finding its device path first when the record has none: 1 when it opened and its
// report descriptor declares reports of 65 bytes each way. A failure leaves its code in
// usb.LastError and nothing open: a descriptor that cannot be read gives the code of the read,
// a malformed one LINK_ERR_INVALID_DATA, other report lengths LINK_ERR_GEN_FAILURE.
int OpenMxUsb(TMxUsb& usb, const TMxInfo* port);
