#pragma once
// frm21's state machine as a table: the state each choice puts the window's groups in.

#include "ui/converter_states.h"

namespace tolvane {

// The groups' states after the choice; a choice frm21 does not offer changes nothing.
ConverterStates FractionStatesAfter(Choice choice);

}  // namespace tolvane
