/*
 * Maps a user's choice to the state that groups of controls should take, as a pure function that
 * touches no widget and keeps nothing between calls. Each row is built with designated
 * initialisers, so a field it does not name stays at its default and that group is left alone. No
 * row here sets the symmetric field.
 */
#include "ui/converter_states.h"

namespace tolvane {

using enum DimensionState;

ConverterStates StatesAfter(Choice choice) {
    switch (choice) {
        case Choice::Reset:
            // Dimension-type options are turned off by this row alone; in the other rows such an
            // option may be the one the user has just picked.
            return {.dimensionTypeOff = true,
                    .toleranceType = false,
                    .maxMin = false,
                    .dimension = Disabled,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = false};
        case Choice::StandardDimension:
            return {.toleranceType = true,
                    .maxMin = false,
                    .dimension = Disabled,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = false};
        case Choice::LimitDimensions:
            return {.toleranceType = false,
                    .maxMin = false,
                    .dimension = Limits,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = true};
        case Choice::GeneralTolerance:
            // toleranceType is left out because setting that group turns its options off, which
            // would undo the option just clicked.
            return {.maxMin = false,
                    .dimension = Single,
                    .generalTolerance = true,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = true};
        // Each window adds its own specified-tolerance group, one-sided group and "±".
        case Choice::SpecifiedTolerance:
            return {.maxMin = false, .dimension = Single, .generalTolerance = false, .memo = true};
        // Each window adds what it does to the dimension box.
        case Choice::MaxOrMin:
            return {.memo = true};
        case Choice::MaxMinType:
            return {.maxMin = true,
                    .dimension = Disabled,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = false};
        case Choice::OneSidedChecked:
            return {.oneSided = OneSidedState::SideChoice};
        case Choice::OneSidedUnchecked:
            // Separate empties both side boxes, so a "0" fixed by an earlier side choice does not
            // remain.
            return {.specified = SpecifiedState::Separate, .oneSided = OneSidedState::Enabled};
        case Choice::PlusSide:
            return {.specified = SpecifiedState::PlusOnly};
        case Choice::MinusSide:
            return {.specified = SpecifiedState::MinusOnly};
        case Choice::GeneralSlot:
        case Choice::SymmetricChecked:
        case Choice::SymmetricUnchecked:
        case Choice::SymmetricInput:
        case Choice::SeparateInput:
            // These choices are listed rather than caught by a default label, so a compiler that
            // checks enum switches can point out a new Choice without a case.
            break;
    }
    return {};
}

}  // namespace tolvane
