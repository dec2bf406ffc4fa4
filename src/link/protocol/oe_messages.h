#pragma once
// The message of each controller error word: a string id per code 0..46. Codes from 47 up,
// which no controller reports, take the entry of code 0 ("unknown error").

int OeMessageEntry(unsigned code);
