#pragma once
// The message of each controller error word: a string id per code 0..46. Codes from 47 up,
// which no controller reports, take the entry of code 0 ("unknown error").

int OeMessageEntry(unsigned code);

// The string id of the message of error word code as the user reads it: in milling the
// needle's "can't touch" reads as the level sensor's (564), in relief scanning "level changed
// greatly" reads as the probe's change while moving up (144). Without a main frame the entry
// stands.
int GetOeMessageId(int code);
