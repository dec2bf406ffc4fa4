#pragma once
// The question before a change of a layer that its repeat passes take too.

// 1 when the slot has no repeat pass or the user agrees to question 417 (Yes/No, No the
// default); 0 to stop.
int ConfirmRepeatPassChange(int slot);
