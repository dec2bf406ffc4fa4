#pragma once
// Today's date in the forms files and the controller use, and durations split into hours,
// minutes and seconds.

#include <cstdint>
#include <string>

// Today's local date as "2024_0131".
std::string FormatDateYmd();
std::string FormatDateYmd(int year, int month, int day);

// Today's local date in 16 bits: the year minus 2007 in bits 9..15 (modulo 128), the month
// in bits 5..8, the day in bits 0..4.
uint16_t GetDateWord();
uint16_t PackDateWord(int year, int month, int day);

// Hours (unbounded), minutes 0..59 and seconds 0..59 of a non-negative duration.
void SplitMsToHms(int64_t ms, int64_t& hours, int& minutes, int& seconds);
void SplitSecToHms(int64_t sec, int64_t& hours, int& minutes, int& seconds);
