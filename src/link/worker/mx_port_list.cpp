#include "link/worker/mx_port_list.h"

#include "common/frame/message_boxes.h"

namespace {
constexpr int STR_CANT_SELECT_PORT = 460;
}

int ChooseMxPort(TOptions&) {
  ErrorWinId(STR_CANT_SELECT_PORT, 0);
  return 0;
}
