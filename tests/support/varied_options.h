#pragma once
// A record that differs from the defaults in every kind of key of every section of the
// configuration file.

#include "common/options/options_record.h"

TOptions VariedOptions();
