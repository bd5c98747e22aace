#include "decimal/decimal_states.h"

namespace tolvane {

// What frm11 adds to the rows both converters share: "±" with its box, a specified tolerance
// that starts with both side boxes, and MAX or MIN that keep the dimension typed. The
// dimension types leave "±" as it is: it lies in the disabled specified-tolerance frame until a
// tolerance type is chosen.
ConverterStates DecimalStatesAfter(Choice choice) {
    ConverterStates states = StatesAfter(choice);
    switch (choice) {
        case Choice::Reset:
        case Choice::GeneralTolerance:
        case Choice::MaxMinType:
            states.symmetric = SymmetricState::Disabled;
            break;
        case Choice::SpecifiedTolerance:
            states.specified = SpecifiedState::Separate;
            states.oneSided = OneSidedState::Enabled;
            states.symmetric = SymmetricState::Check;
            break;
        case Choice::MaxOrMin:
            states.dimension = DimensionState::KeepSingle;
            break;
        case Choice::SymmetricChecked:
            return {.specified = SpecifiedState::SymmetricOnly,
                    .oneSided = OneSidedState::Disabled,
                    .symmetric = SymmetricState::Value};
        case Choice::SymmetricUnchecked:
            return {.specified = SpecifiedState::Separate,
                    .oneSided = OneSidedState::Enabled,
                    .symmetric = SymmetricState::Check};
        default:
            break;
    }
    return states;
}

}  // namespace tolvane
