#pragma once
// The G-code dialect: which G and M numbers the program understands, how a plane maps onto the
// drive slots, and the log line of a number it ignores.

// letter 'G' or 'M'.
bool IsGCodeSupported(int number, char letter);
// 17, 18 or 19 in drive-slot terms for the plane of G17, G18 or G19 (17 for anything else).
int MapPlaneToDrives(int plane);
void LogUnsupportedCode(char letter, int number);
