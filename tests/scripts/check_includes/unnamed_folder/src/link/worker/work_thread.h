#pragma once
#include "common/log/log.h"
