#pragma once
#include "common/search/find.h"
