#pragma once
// frm11's state machine as a table: the state each choice puts the window's groups in.

#include "ui/converter_states.h"

namespace tolvane {

// The groups' states after the choice; a choice frm11 does not offer changes nothing.
ConverterStates DecimalStatesAfter(Choice choice);

}  // namespace tolvane
