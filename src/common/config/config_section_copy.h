#pragma once
// Copies whole sections of the configuration file from one options record to another, the
// fields exactly as they stand (no text round trip): what loading chosen option groups from
// another configuration file takes over, leaving every other section as it was.

class TOptions;

// Every key of the sections in mask (CFG_* bits) takes the value it has in from.
void CopyCfgSections(const TOptions& from, TOptions& to, unsigned mask);
