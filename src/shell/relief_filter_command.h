#pragma once
// "Apply filter to surface" (F6) in relief scanning: switches the relief's filter off and on.

// Runs the command when it is this one; false for any other id.
bool RunReliefFilterCommand(int id);
