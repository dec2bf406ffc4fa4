/*
 * Formats two machine identities into one error message, passing the machine that answered first
 * and the job's own second, an order the loaded text must match.
 */
#include "work/finish/other_machine_box.h"

#include <string>

#include "common/frame/message_boxes.h"
#include "common/ports/machine_id.h"
#include "common/texts/append_format.h"
#include "common/texts/caption_ids.h"
#include "common/texts/string_table.h"

namespace {

constexpr int kMsgOtherMachine = 61113;

// "12.2A - 001.002.003", the version alone when the machine id was not read, and the id alone
// without a header.
std::string DescribeMachine(const TMachineIdentity& m) {
  std::string text;
  const uint8_t version = m.HasHeader ? m.Header[0] : 0;
  const char letter = m.HasHeader ? static_cast<char>(m.Header[1]) : 0;
  FormatMxVersionId(m.HasMachineId ? m.MachineId : 0, text, version, letter);
  if (!m.HasMachineId) {
    // The formatter was given id 0 here, so the part from " - " on says nothing and is cut off:
    // "12.2A - 000.000.000" would become "12.2A". Text without that separator gives "?".
    const size_t dash = text.find(" - ");
    text = dash == std::string::npos ? "?" : text.substr(0, dash);
  }
  return text;
}

}  // namespace

void ShowOtherMachineBox(const TMachineIdentity& own, const TMachineIdentity& other) {
  ErrorWinStr(FormatF(LoadStr(kMsgOtherMachine).c_str(), DescribeMachine(other).c_str(),
                      DescribeMachine(own).c_str()),
              STR_CAPTION_ERROR);
}
