/*
 * Maps one parsed fuzz input onto the converter inputs of either window, and tests which
 * converter's set a message id belongs to, so a target can run an Execute and then judge its
 * message.
 */
#include "fuzz/execute_inputs.h"

namespace tolvane::fuzz {

ConverterInputs ReadInputs(const InputLines& lines, bool fraction) {
    ConverterInputs in;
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
    // The ± choice: the decimal window's check box, or the fraction window's two input kinds.
    std::size_t next = 11;
    // The fraction window uses two flags here, so each later choice sits one higher: oneSided is
    // flag 13, not 12.
    if (fraction) {
        in.symmetricInput = lines.flag(next++);
        in.separateInput = lines.flag(next++);
    } else {
        in.symmetric = lines.flag(next++);
    }
    in.oneSided = lines.flag(next++);
    in.plusSideOnly = lines.flag(next++);
    in.minusSideOnly = lines.flag(next);
    in.dimension = lines.line(1);
    in.lowerDimension = lines.line(2);
    in.symmetricText = lines.line(7);
    in.plusText = lines.line(8);
    in.minusText = lines.line(9);
    return in;
}

bool IsDecimalMessage(MessageId id) {
    // Relies on the enumerators' order: a decimal message declared outside these two bounds would
    // not be recognised.
    return id >= MessageId::MsgDecSelectDimensionType && id <= MessageId::MsgDecMinTooManyDigits;
}

bool IsFractionMessage(MessageId id) {
    return id >= MessageId::MsgFracSelectDimensionType && id <= MessageId::MsgFracSelectMaxOrMin;
}

}  // namespace tolvane::fuzz
