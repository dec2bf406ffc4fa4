#pragma once
// The questions that offer to change the options before laser work: the laser engraver's
// recommended defaults when its submode is chosen, and the laser sensor a new relief and the
// edge scan need. Each answers 1 when the work may go on as the options stand, else 0.

// Q13: outside the diode laser, unless X moves in 0.1 mm steps on a chosen power source.
// "Change options" sets both, marks them changed and opens the options.
int AskLaserDefaultOptions();
// Q14: the K board cannot run these modes at all; otherwise the laser sensor must be on, and
// "Change options" turns it on and opens the options.
int AskLaserSensorOn();
