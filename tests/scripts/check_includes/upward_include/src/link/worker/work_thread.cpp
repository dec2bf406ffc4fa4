#include <string>
  #  include "shell/ui/main_frame.h"
