#pragma once
#include "shell/beside.h"
#include "common/log/log.h"
