#pragma once
// "Reset mill panel...": after the question 673, the information bar's fast-feed override and
// feed override go back to the values a new configuration has.

class CKweltDlgBar;

void ResetMillPanel(CKweltDlgBar* bar);
