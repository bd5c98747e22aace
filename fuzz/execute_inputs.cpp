/*
 * Turns the lines of one fuzz input into the choices and box texts of either converter, and tells
 * which converter a message id belongs to. Both readers copy the choices as they come, so
 * contradictory ones, such as both dimension types at once, reach Execute unchanged.
 */
#include "fuzz/execute_inputs.h"

namespace tolvane::fuzz {

DecimalInputs ReadDecimalInputs(const InputLines& lines) {
    DecimalInputs in;
    in.standardDimension = lines.flag(0);
    in.limitDimensions = lines.flag(1);
    in.generalTolerance = lines.flag(2);
    in.specifiedTolerance = lines.flag(3);
    in.maxMin = lines.flag(4);
    in.max = lines.flag(5);
    in.min = lines.flag(6);
    for (std::size_t i = 0; i < 4; ++i) {
        in.generalSlots[i] = lines.flag(7 + i);
        in.generalTexts[i] = lines.line(3 + i);
    }
    in.symmetric = lines.flag(11);
    in.oneSided = lines.flag(12);
    in.plusSideOnly = lines.flag(13);
    in.minusSideOnly = lines.flag(14);
    in.dimension = lines.line(1);
    in.lowerDimension = lines.line(2);
    in.symmetricText = lines.line(7);
    in.plusText = lines.line(8);
    in.minusText = lines.line(9);
    return in;
}

FractionInputs ReadFractionInputs(const InputLines& lines) {
    FractionInputs in;
    in.standardDimension = lines.flag(0);
    in.limitDimensions = lines.flag(1);
    in.generalTolerance = lines.flag(2);
    in.specifiedTolerance = lines.flag(3);
    in.maxMin = lines.flag(4);
    in.max = lines.flag(5);
    in.min = lines.flag(6);
    for (std::size_t i = 0; i < 4; ++i) {
        in.generalSlots[i] = lines.flag(7 + i);
        in.generalTexts[i] = lines.line(3 + i);
    }
    // The tolerance entry takes two choices here, so oneSided and the side flags sit one place
    // later than in the decimal input.
    in.symmetricInput = lines.flag(11);
    in.separateInput = lines.flag(12);
    in.oneSided = lines.flag(13);
    in.plusSideOnly = lines.flag(14);
    in.minusSideOnly = lines.flag(15);
    in.dimension = lines.line(1);
    in.lowerDimension = lines.line(2);
    in.symmetricText = lines.line(7);
    in.plusText = lines.line(8);
    in.minusText = lines.line(9);
    return in;
}

bool IsDecimalMessage(MessageId id) {
    // Both ends count, so the decimal ids must stay contiguous in MessageId, with these two first
    // and last.
    return id >= MessageId::MsgDecSelectDimensionType && id <= MessageId::MsgDecMinTooManyDigits;
}

bool IsFractionMessage(MessageId id) {
    return id >= MessageId::MsgFracSelectDimensionType && id <= MessageId::MsgFracSelectMaxOrMin;
}

}  // namespace tolvane::fuzz
