#pragma once
// The G-code dialect: which G and M numbers the program understands, how a plane maps onto the
// drive slots, and the log line of a number it ignores.

// letter 'G' or 'M'.
bool IsGCodeSupported(int number, char letter);
// 17, 18 or 19 in drive-slot terms for the plane of G17, G18 or G19 (17 for anything else).
int MapPlaneToDrives(int plane);
void LogUnsupportedCode(char letter, int number);

// While one lives, the unknown-code log line is not written from its thread: threads that parse
// lines again for a walk over the program (the read logged them already, and the log belongs to
// the user-interface thread) hold one.
class TGCodeLogMute {
 public:
  TGCodeLogMute();
  ~TGCodeLogMute();
  TGCodeLogMute(const TGCodeLogMute&) = delete;
  TGCodeLogMute& operator=(const TGCodeLogMute&) = delete;

 private:
  bool Was;
};
