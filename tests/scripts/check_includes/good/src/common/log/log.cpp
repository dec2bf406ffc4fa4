#include "common/log/log.h"

#include <vector>
