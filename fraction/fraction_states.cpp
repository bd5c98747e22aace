#include "fraction/fraction_states.h"

namespace tolvane {

// What frm21 adds to the rows both converters share: a specified tolerance that starts with
// the choice of its input kind, and MAX or MIN that empty the dimension box, a switch between
// them too.
ConverterStates FractionStatesAfter(Choice choice) {
    ConverterStates states = StatesAfter(choice);
    switch (choice) {
        case Choice::SpecifiedTolerance:
            states.specified = SpecifiedState::KindChoice;
            states.oneSided = OneSidedState::Disabled;
            break;
        case Choice::MaxOrMin:
            states.dimension = DimensionState::Single;
            states.generalTolerance = false;
            states.specified = SpecifiedState::Disabled;
            states.oneSided = OneSidedState::Disabled;
            break;
        case Choice::SymmetricInput:
            return {.specified = SpecifiedState::SymmetricOnly,
                    .oneSided = OneSidedState::Disabled};
        case Choice::SeparateInput:
            return {.specified = SpecifiedState::Separate, .oneSided = OneSidedState::Enabled};
        default:
            break;
    }
    return states;
}

}  // namespace tolvane
