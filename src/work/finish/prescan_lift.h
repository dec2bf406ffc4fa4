#pragma once
// Laser engraving on the prescan surface: after the touch the head is lifted where it stands,
// to the highest scanned point above the focus, before it moves to the start frame
// (NEXTACTION_PRESCAN_UP).

// The task's prescan distances and the lift; 0 when a distance is unknown (nothing moves).
int RunPrescanLift();
