#pragma once
// The Stop command: ends the running job for good. The request is the work thread's stop flag,
// which the thread reads between its exchanges; it then stops the controller and ends the
// command. The flag is atomic and taken without the work lock, so that the window never waits
// on a thread that holds the lock across an exchange.

// The caller's update rule has checked that a job runs and no work dialog is shown.
void OnProcessStop();
