#pragma once
// Whether the milling path is coloured by the spindle's recorded load: the load is to be shown
// and the record holds samples.

bool IsSpindleLoadShown();
