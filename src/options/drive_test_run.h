#pragma once
// What the drive test does after its file is written and opened, apart from the window: in
// engraving the current layer's vector material takes the axis's velocity, and the controller's
// setup is written so that the machine moves with the settings just tried.

// Engraving: the current layer's material gets the test axis's maximum velocity as its vector
// feed and 100 as its vector override; the table material equal to it is looked up, the panels
// show it, and a material still called "New_Material" is offered for naming.
void ApplyDriveTestMaterial();
// The worker's setup block from XOptions, written to the machine when its port is usable (the
// port's message otherwise); 1 when written.
int WriteDriveTestSetup();
