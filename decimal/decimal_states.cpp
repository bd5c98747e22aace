#include "decimal/decimal_states.h"

namespace tolvane {

using enum DimensionState;

ConverterStates DecimalStatesAfter(Choice choice) {
    switch (choice) {
        case Choice::Reset:
            return {.dimensionTypeOff = true,
                    .toleranceType = false,
                    .maxMin = false,
                    .input = false,
                    .dimension = Disabled,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .symmetric = SymmetricState::Disabled,
                    .memo = false};
        // The dimension types leave "±" and its box as they are: they lie in the disabled
        // specified-tolerance frame until a tolerance type is chosen.
        case Choice::StandardDimension:
            return {.toleranceType = true,
                    .maxMin = false,
                    .input = false,
                    .dimension = Disabled,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = false};
        case Choice::LimitDimensions:
            return {.toleranceType = false,
                    .maxMin = false,
                    .input = true,
                    .dimension = Limits,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .memo = true};
        case Choice::GeneralTolerance:
            return {.maxMin = false,
                    .input = true,
                    .dimension = Single,
                    .generalTolerance = true,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .symmetric = SymmetricState::Disabled,
                    .memo = true};
        case Choice::SpecifiedTolerance:
            return {.maxMin = false,
                    .input = true,
                    .dimension = Single,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Separate,
                    .oneSided = OneSidedState::Enabled,
                    .symmetric = SymmetricState::Check,
                    .memo = true};
        case Choice::MaxMinType:
            return {.maxMin = true,
                    .input = false,
                    .dimension = Disabled,
                    .generalTolerance = false,
                    .specified = SpecifiedState::Disabled,
                    .oneSided = OneSidedState::Disabled,
                    .symmetric = SymmetricState::Disabled,
                    .memo = false};
        // Switching between MAX and MIN keeps the dimension typed.
        case Choice::MaxOrMin:
            return {.input = true, .dimension = KeepSingle, .memo = true};
        case Choice::SymmetricChecked:
            return {.specified = SpecifiedState::SymmetricOnly,
                    .oneSided = OneSidedState::Disabled,
                    .symmetric = SymmetricState::Value};
        case Choice::SymmetricUnchecked:
            return {.specified = SpecifiedState::Separate,
                    .oneSided = OneSidedState::Enabled,
                    .symmetric = SymmetricState::Check};
        case Choice::OneSidedChecked:
            return {.oneSided = OneSidedState::SideChoice};
        case Choice::OneSidedUnchecked:
            return {.specified = SpecifiedState::Separate, .oneSided = OneSidedState::Enabled};
        case Choice::PlusSide:
            return {.specified = SpecifiedState::PlusOnly};
        case Choice::MinusSide:
            return {.specified = SpecifiedState::MinusOnly};
        case Choice::GeneralSlot:
        case Choice::SymmetricInput:
        case Choice::SeparateInput:
            break;
    }
    return {};
}

}  // namespace tolvane
