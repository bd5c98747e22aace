#pragma once
// The states of a converter window's groups of controls, as data: a choice the user makes gives
// the state each group is put in, and the window applies them in one place. No Qt here, so the
// tables of both windows are tested without widgets.

#include <optional>

namespace tolvane {

// What the user just did in a converter window.
enum class Choice {
    Reset,               // opening the window, and クリア
    StandardDimension,   // "標準寸法"
    LimitDimensions,     // "上下限界寸法"
    GeneralTolerance,    // "一般公差"
    SpecifiedTolerance,  // "指定公差"
    MaxMinType,          // "MAX/MIN" as the tolerance type
    MaxOrMin,            // "MAX" or "MIN"
    GeneralSlot,         // one of the four general-tolerance options
    SymmetricChecked,    // the decimal window's "±" check box
    SymmetricUnchecked,
    SymmetricInput,   // the fraction window's "±公差入力"
    SeparateInput,    // the fraction window's "+/-別公差入力"
    OneSidedChecked,  // "利用する"
    OneSidedUnchecked,
    PlusSide,   // "+側のみ"
    MinusSide,  // "-側のみ"
};

// The dimension rows, and the input frame with them: the first box alone, or the upper and the
// lower limit.
enum class DimensionState {
    Disabled,    // frames disabled, "寸法値 ：", the box empty and grey, the lower row hidden
    Single,      // "寸法値 ：" with an empty white box, the lower row hidden
    Limits,      // "上限値 ：" and "下限値 ：" with two empty white boxes
    KeepSingle,  // "寸法値 ：" with a white box that keeps its text; the lower row untouched
};

// The specified-tolerance group.
enum class SpecifiedState {
    Disabled,       // frame disabled, every box empty and grey, the input kinds off and disabled
    KindChoice,     // the two input kinds enabled and off, every box empty and grey
    Separate,       // the "+公差" and "-公差" boxes empty and white
    SymmetricOnly,  // the ± value alone: the "+公差" and "-公差" boxes empty and grey
    PlusOnly,       // "+公差" empty and white, "-公差" fixed at "0" and grey
    MinusOnly,      // "+公差" fixed at "0" and grey, "-公差" empty and white
};

// The one-sided group: "利用する" and the two side options.
enum class OneSidedState {
    Disabled,    // frame disabled, unchecked, the sides off and disabled
    Enabled,     // "利用する" unchecked and enabled, the sides off and disabled
    SideChoice,  // the sides off and enabled ("利用する" as the user left it)
};

// The decimal window's "±" check box and its box.
enum class SymmetricState {
    Disabled,  // unchecked and disabled, the box empty and grey
    Check,     // unchecked and enabled, the box empty and grey
    Value,     // the box empty and white ("±" as the user left it)
};

// The state a choice puts each group in; an empty field leaves that group as it is. An option
// group that is set turns its options off. Every choice also clears both result panels.
struct ConverterStates {
    bool dimensionTypeOff = false;  // both dimension-type options off
    // The tolerance-type options, and "MAX" and "MIN": enabled, or disabled.
    std::optional<bool> toleranceType = std::nullopt;
    std::optional<bool> maxMin = std::nullopt;
    std::optional<DimensionState> dimension = std::nullopt;
    std::optional<bool> generalTolerance = std::nullopt;  // the four slots: options and boxes
    std::optional<SpecifiedState> specified = std::nullopt;
    std::optional<OneSidedState> oneSided = std::nullopt;
    std::optional<SymmetricState> symmetric = std::nullopt;
    std::optional<bool> memo = std::nullopt;  // shown, or hidden

    bool operator==(const ConverterStates&) const = default;
};

// The rows both converters share: for a choice whose row differs between them, the part they
// share; for a choice only one of them offers, no state.
ConverterStates StatesAfter(Choice choice);

}  // namespace tolvane
