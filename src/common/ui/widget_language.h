#pragma once
// The English words the windows write into their controls (captions, labels, buttons, group
// titles, list items, tabs, menu items, hints) shown in the language in use. A control keeps the
// English it was given, so a later switch back to English restores it; a text the program wrote
// anew since is taken as the control's English. Texts without a known Russian stay as they are.

class QWidget;

// Every widget shown from now on speaks the language in use, Qt's own windows too (with Qt's
// translation, where installed); safe to call more than once.
void FollowUiLanguageOnShow();
// The texts of the widget and of all its children in the language in use.
void SpeakUiLanguage(QWidget* root);
// The same for every window of the program, and Qt's own windows opened from now on.
void SpeakUiLanguageEverywhere();
