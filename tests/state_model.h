#pragma once
// A converter window's table of states explored without widgets: from the opening state, every
// choice the window offers in each state is made, until no new state appears. A state is the
// groups' states together with the options and check boxes the user has turned on; what the
// user can choose in it follows from the groups (a disabled frame takes nothing). Each state
// reached is judged by the rules that make Execute meet the boxes it reads: the boxes a choice
// calls for take input, and no group takes input that no choice calls for.

#include <QSet>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <vector>

#include "ui/converter_states.h"

namespace tolvane::model {

struct State {
    ConverterStates groups;
    int dimensionType = 0;   // 1 "標準寸法", 2 "上下限界寸法"
    int toleranceType = 0;   // 1 "一般公差", 2 "指定公差", 3 "MAX/MIN"
    int maxOrMin = 0;        // 1 "MAX", 2 "MIN"
    int slot = 0;            // 1 to 4
    int inputKind = 0;       // the fraction window: 1 "±公差入力", 2 "+/-別公差入力"
    bool symmetric = false;  // the decimal window's "±" checked
    bool symmetricEnabled = false;
    bool oneSided = false;  // "利用する" checked
    int side = 0;           // 1 "+側のみ", 2 "-側のみ"

    bool operator==(const State&) const = default;

    QString text() const {
        const auto field = [](const auto& value) {
            return value ? QString::number(static_cast<int>(*value)) : QStringLiteral("-");
        };
        return QStringLiteral(
                   "type %1 tol %2 mm %3 slot %4 kind %5 sym %6/%7 one %8 side %9 | tt %10 mm %11 "
                   "dim %12 tg %13 ts %14 one %15 syn %16 memo %17")
            .arg(dimensionType)
            .arg(toleranceType)
            .arg(maxOrMin)
            .arg(slot)
            .arg(inputKind)
            .arg(symmetric)
            .arg(symmetricEnabled)
            .arg(oneSided)
            .arg(side)
            .arg(field(groups.toleranceType), field(groups.maxMin), field(groups.dimension),
                 field(groups.generalTolerance), field(groups.specified), field(groups.oneSided),
                 field(groups.symmetric), field(groups.memo));
    }
};

using Table = std::function<ConverterStates(Choice)>;

inline QString Name(Choice choice) {
    static const QStringList kNames{"Reset",       "標準寸法",     "上下限界寸法", "一般公差",
                                    "指定公差",    "MAX/MIN",      "MAX or MIN",   "a slot",
                                    "± checked",   "± unchecked",  "±公差入力",    "+/-別公差入力",
                                    "利用する on", "利用する off", "+側のみ",      "-側のみ"};
    return kNames.value(static_cast<int>(choice));
}

// The window: the decimal one has "±" of its own, the fraction one two input kinds.
struct Window {
    Table table;
    bool decimal = true;
};

inline bool Takes(const std::optional<bool>& group) {
    return group.value_or(false);
}

// The choice made: the table's states, the options of the groups it sets turned off, then the
// option or check box the user worked.
inline State After(const State& from, Choice choice, const Window& w) {
    State s = from;
    const ConverterStates row = w.table(choice);
    ConverterStates& g = s.groups;
    if (row.dimensionTypeOff) s.dimensionType = 0;
    if (row.toleranceType) g.toleranceType = row.toleranceType, s.toleranceType = 0;
    if (row.maxMin) g.maxMin = row.maxMin, s.maxOrMin = 0;
    if (row.dimension) g.dimension = row.dimension;
    if (row.generalTolerance) g.generalTolerance = row.generalTolerance, s.slot = 0;
    if (row.specified) {
        g.specified = row.specified;
        if (*row.specified == SpecifiedState::Disabled ||
            *row.specified == SpecifiedState::KindChoice)
            s.inputKind = 0;
    }
    if (row.oneSided) {
        g.oneSided = row.oneSided;
        if (*row.oneSided != OneSidedState::SideChoice) s.oneSided = false;
        s.side = 0;
    }
    if (row.symmetric) {
        g.symmetric = row.symmetric;
        if (*row.symmetric != SymmetricState::Value) {
            s.symmetric = false;
            s.symmetricEnabled = *row.symmetric == SymmetricState::Check;
        }
    }
    if (row.memo) g.memo = row.memo;
    switch (choice) {
        case Choice::StandardDimension:
            s.dimensionType = 1;
            break;
        case Choice::LimitDimensions:
            s.dimensionType = 2;
            break;
        case Choice::GeneralTolerance:
            s.toleranceType = 1;
            break;
        case Choice::SpecifiedTolerance:
            s.toleranceType = 2;
            break;
        case Choice::MaxMinType:
            s.toleranceType = 3;
            break;
        case Choice::SymmetricChecked:
            s.symmetric = true;
            break;
        case Choice::SymmetricUnchecked:
            s.symmetric = false;
            break;
        case Choice::SymmetricInput:
            s.inputKind = 1;
            break;
        case Choice::SeparateInput:
            s.inputKind = 2;
            break;
        case Choice::OneSidedChecked:
            s.oneSided = true;
            break;
        case Choice::OneSidedUnchecked:
            s.oneSided = false;
            break;
        case Choice::PlusSide:
            s.side = 1;
            break;
        case Choice::MinusSide:
            s.side = 2;
            break;
        default:
            break;
    }
    return s;
}

// The choices the window offers in the state, each with the option it turns on (an option that
// is on already runs nothing), "MAX" and "MIN" and the slots as one each.
inline std::vector<std::pair<Choice, State>> Offered(const State& s, const Window& w) {
    const ConverterStates& g = s.groups;
    // The input frame goes with the dimension rows.
    const bool inputFrame =
        g.dimension.value_or(DimensionState::Disabled) != DimensionState::Disabled;
    const bool specifiedFrame =
        inputFrame && g.specified.value_or(SpecifiedState::Disabled) != SpecifiedState::Disabled;
    const bool oneSidedFrame =
        specifiedFrame && g.oneSided.value_or(OneSidedState::Disabled) != OneSidedState::Disabled;
    std::vector<std::pair<Choice, State>> offered;
    const auto offer = [&](bool operable, Choice choice) {
        if (operable) offered.emplace_back(choice, After(s, choice, w));
    };
    offer(s.dimensionType != 1, Choice::StandardDimension);
    offer(s.dimensionType != 2, Choice::LimitDimensions);
    offer(Takes(g.toleranceType) && s.toleranceType != 1, Choice::GeneralTolerance);
    offer(Takes(g.toleranceType) && s.toleranceType != 2, Choice::SpecifiedTolerance);
    offer(Takes(g.toleranceType) && s.toleranceType != 3, Choice::MaxMinType);
    if (Takes(g.maxMin) && s.maxOrMin != 2) {
        State max = After(s, Choice::MaxOrMin, w);
        max.maxOrMin = s.maxOrMin == 0 ? 1 : 2;  // the one not on yet
        offered.emplace_back(Choice::MaxOrMin, max);
    }
    if (inputFrame && Takes(g.generalTolerance) && s.slot == 0) {
        State slot = After(s, Choice::GeneralSlot, w);
        slot.slot = 1;
        offered.emplace_back(Choice::GeneralSlot, slot);
    }
    if (w.decimal) {
        offer(specifiedFrame && s.symmetricEnabled && !s.symmetric, Choice::SymmetricChecked);
        offer(specifiedFrame && s.symmetricEnabled && s.symmetric, Choice::SymmetricUnchecked);
    } else {
        const bool kinds = specifiedFrame && *g.specified != SpecifiedState::Disabled;
        offer(kinds && s.inputKind != 1, Choice::SymmetricInput);
        offer(kinds && s.inputKind != 2, Choice::SeparateInput);
    }
    offer(oneSidedFrame && !s.oneSided, Choice::OneSidedChecked);
    offer(oneSidedFrame && s.oneSided, Choice::OneSidedUnchecked);
    const bool sides = oneSidedFrame && g.oneSided == OneSidedState::SideChoice;
    offer(sides && s.side != 1, Choice::PlusSide);
    offer(sides && s.side != 2, Choice::MinusSide);
    return offered;
}

// The first rule the state breaks, or an empty text.
inline QString Fault(const State& s, const Window& w) {
    const ConverterStates& g = s.groups;
    const DimensionState dimension = g.dimension.value_or(DimensionState::Disabled);
    const SpecifiedState specified = g.specified.value_or(SpecifiedState::Disabled);
    const bool dimensionTakes = dimension != DimensionState::Disabled;
    // The boxes the chosen case reads take input.
    if (s.dimensionType == 2 && dimension != DimensionState::Limits)
        return "limit dimensions without both limit boxes";
    if (s.dimensionType == 1 && (s.toleranceType == 1 || s.toleranceType == 2) &&
        dimension != DimensionState::Single)
        return "a tolerance without the dimension box";
    if (s.maxOrMin != 0 && dimension != DimensionState::Single &&
        dimension != DimensionState::KeepSingle)
        return "MAX or MIN without the dimension box";
    if (s.toleranceType == 1 && !Takes(g.generalTolerance)) return "一般公差 without its slots";
    const bool separate = specified == SpecifiedState::Separate;
    const bool plus = specified == SpecifiedState::PlusOnly;
    const bool minus = specified == SpecifiedState::MinusOnly;
    if ((s.side == 1) != plus) return "+側のみ and the plus box alone not together";
    if ((s.side == 2) != minus) return "-側のみ and the minus box alone not together";
    if (s.toleranceType == 2) {
        if (w.decimal && s.symmetric &&
            (specified != SpecifiedState::SymmetricOnly || g.symmetric != SymmetricState::Value))
            return "± checked without the ± box alone";
        if (w.decimal && !s.symmetric && !separate && !plus && !minus)
            return "指定公差 without the + and - boxes";
        if (!w.decimal && s.inputKind == 1 && specified != SpecifiedState::SymmetricOnly)
            return "±公差入力 without the ± box alone";
        if (!w.decimal && s.inputKind == 2 && !separate && !plus && !minus)
            return "+/-別公差入力 without the + and - boxes";
        if (s.oneSided && s.side == 0 && !separate) return "利用する without both boxes";
    }
    // No group takes input that the choices do not call for.
    if (Takes(g.toleranceType) != (s.dimensionType == 1))
        return "the tolerance types open without 標準寸法, or closed with it";
    if (Takes(g.maxMin) != (s.toleranceType == 3)) return "MAX and MIN open without MAX/MIN";
    if (Takes(g.generalTolerance) != (s.toleranceType == 1)) return "slots open without 一般公差";
    if ((specified != SpecifiedState::Disabled) != (s.toleranceType == 2))
        return "the specified tolerance open without 指定公差";
    if (dimensionTakes !=
        (s.dimensionType == 2 || s.toleranceType == 1 || s.toleranceType == 2 || s.maxOrMin != 0))
        return "the dimension box open without a case that reads it";
    if (g.oneSided.value_or(OneSidedState::Disabled) != OneSidedState::Disabled && !separate &&
        !plus && !minus)
        return "利用する open without the + and - boxes";
    if (w.decimal && g.symmetric == SymmetricState::Value &&
        (s.toleranceType == 1 || s.toleranceType == 3))
        return "the ± box open for another tolerance type";
    if (Takes(g.memo) != dimensionTakes) return "the memo not shown exactly with an input";
    return {};
}

// Explores every state reachable from the opening state; gives the first fault with the
// choices that led there, or an empty text, and what was reached.
struct Exploration {
    QString fault;
    int states = 0;
    QSet<int> choicesMade;
};

inline Exploration Explore(const Window& w) {
    Exploration result;
    struct Reached {
        State state;
        QStringList path;
    };
    std::vector<Reached> seen{{After(State{}, Choice::Reset, w), {Name(Choice::Reset)}}};
    for (std::size_t next = 0; next < seen.size() && result.fault.isEmpty(); ++next) {
        const Reached here = seen[next];
        if (const QString fault = Fault(here.state, w); !fault.isEmpty()) {
            result.fault = fault + " after " + here.path.join(", ") + "\n  " + here.state.text();
            break;
        }
        for (const auto& [choice, state] : Offered(here.state, w)) {
            result.choicesMade.insert(static_cast<int>(choice));
            const bool known = std::any_of(seen.begin(), seen.end(),
                                           [&](const Reached& r) { return r.state == state; });
            if (!known) seen.push_back({state, here.path + QStringList{Name(choice)}});
        }
    }
    result.states = static_cast<int>(seen.size());
    return result;
}

}  // namespace tolvane::model
