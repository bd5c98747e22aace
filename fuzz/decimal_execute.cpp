// The decimal Execute as a pure function of any choices and any box texts (the input's form:
// fuzz/execute_inputs.h).
#include "fuzz/execute_inputs.h"
#include "rules/exact_number.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

// The decimals a method label keeps: the digit before 桁表示 ("3桁目を4捨5入し2桁表示" keeps 2).
int LabelDecimals(const std::string& label) {
    const std::size_t at = label.find("桁表示");
    Require(at != std::string::npos && at > 0 && label[at - 1] >= '1' && label[at - 1] <= '4',
            "a method label names its decimals", label);
    return label[at - 1] - '0';
}

// Which values the case rounds, cuts or raises, and to how many decimals: the band's method (its
// label names the decimals kept), or for MAX and MIN the decimals written.
std::vector<Shown> ShownRows(const DecimalInputs& in, const DecimalResult& r, int& n) {
    constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
    constexpr auto kCut = DecimalRounding::TowardZero;
    constexpr auto kRaise = DecimalRounding::TowardPlusInfinity;
    const bool nearest = r.method.find("4捨5入") != std::string::npos;
    if (in.standardDimension && (in.generalTolerance || in.specifiedTolerance)) {
        n = LabelDecimals(r.method);
        if (nearest) {
            Require(r.layout != PanelLayout::Limits, "the nearest method shows a tolerance");
            if (r.layout == PanelLayout::Asymmetric)
                return {{1, kNearest}, {3, kNearest}, {4, kNearest}};
            return {{1, kNearest}, {3, kNearest}};
        }
        Require(in.specifiedTolerance && r.layout == PanelLayout::Limits,
                "the limit method shows limits");
        return {{1, kCut}, {2, kRaise}};
    }
    if (in.standardDimension) {
        Require(in.maxMin && r.layout == PanelLayout::Single, "MAX/MIN shows one value");
        n = WrittenDecimals(in.dimension);
        return {{1, in.max ? kCut : kRaise}};
    }
    Require(r.layout == PanelLayout::Limits, "limit dimensions show limits");
    n = LabelDecimals(r.method);
    return {{1, nearest ? kNearest : kCut}, {2, nearest ? kNearest : kRaise}};
}

ExactNumber ReadExactly(const std::string& text, const std::string& where) {
    const auto value = ExactNumber::FromText(text);
    Require(value.has_value(), "an exact text reads back exactly", where + ": '" + text + "'");
    return *value;
}

// The same inputs in exact arithmetic, at any size: each converted value lies within half a unit
// of the exact unconverted value, a cut value never above it and a raised one never below, each
// within one unit, with at most the method's decimals.
void CheckExact(const DecimalInputs& in) {
    const DecimalOutcome outcome = ExecuteDecimal(in, Arithmetic::Exact);
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        Require(IsDecimalMessage(*message) || *message == MessageId::MsgExactBeyondRange,
                "exact arithmetic shows the decimal messages, or says a number is too long");
        return;
    }
    const DecimalResult& r = std::get<DecimalResult>(outcome);
    int n = 0;
    for (const Shown& s : ShownRows(in, r, n)) {
        const auto i = static_cast<std::size_t>(s.row - 1);
        const std::string where = "exact row " + std::to_string(s.row) + " " + r.converted[i];
        const ExactNumber converted = ReadExactly(r.converted[i], where);
        const ExactNumber raw = ReadExactly(r.raw[i], where);
        Require(converted.keep(n, DecimalRounding::TowardZero) == converted,
                "an exact value has at most the method's decimals", where);
        // raw against converted ± a half or a whole unit: sums of values of the unit's size.
        const ExactNumber unit = *ExactNumber::Of(1, 1, -n);
        const ExactNumber half = *ExactNumber::Of(5, 1, -n - 1);
        // A value of 38 significant digits whose comparison no longer fits is not checked.
        const auto order = Compare(raw, converted);
        if (!order) continue;
        if (*order == 0) continue;  // a value with n decimals or fewer, kept as it is
        bool fits = true;
        const auto against = [&](const ExactNumber& step, int sign) {
            const auto bound = sign > 0 ? Add(converted, step) : Subtract(converted, step);
            const auto o = bound ? Compare(raw, *bound) : std::nullopt;
            fits = fits && o.has_value();
            return o.value_or(0);
        };
        const int belowHalf = against(half, -1);
        const int aboveHalf = against(half, 1);
        const int belowUnit = against(unit, -1);
        const int aboveUnit = against(unit, 1);
        if (!fits) continue;
        switch (s.rounding) {
            case DecimalRounding::HalfAwayFromZero:
                Require(belowHalf >= 0 && aboveHalf <= 0, "rounded within half a unit", where);
                break;
            case DecimalRounding::TowardZero:
                // Upper limits and MAX are positive: cut toward zero is cut down.
                Require(*order >= 0 && aboveUnit < 0,
                        "a cut value is never above, and within a unit", where);
                break;
            case DecimalRounding::TowardPlusInfinity:
                Require(*order <= 0 && belowUnit > 0,
                        "a raised value is never below, and within a unit", where);
                break;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputLines lines(data, size);
    const DecimalInputs in = ReadDecimalInputs(lines);

    CheckExact(in);
    const DecimalOutcome outcome = ExecuteDecimal(in);

    // Exactly one message, of the decimal set, or exactly one result: every check comes before
    // the first value is computed for the panels, and the first failing one ends the run.
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        Require(IsDecimalMessage(*message), "the decimal converter shows its own messages");
        return 0;
    }
    const DecimalResult& r = std::get<DecimalResult>(outcome);
    Require(!r.method.empty(), "a result names its method");
    Require(r.row1Caption.empty() || r.row1Caption == "MIN値 ：", "only MIN recaptions row 1");
    for (std::size_t i = 0; i < 4; ++i) {
        const std::string where = "row " + std::to_string(i + 1);
        if (LayoutShowsRow(r.layout, static_cast<int>(i) + 1)) {
            CheckShownNumber(r.converted[i], "converted " + where);
            CheckShownNumber(r.raw[i], "unconverted " + where);
        } else {
            Require(r.converted[i].empty() && r.raw[i].empty(), "rows outside the layout are empty",
                    where);
        }
    }

    // A converted value is the method applied to the stored millimetre value the unconverted
    // panel shows.
    int n = 0;
    const std::vector<Shown> shown = ShownRows(in, r, n);
    for (const Shown& s : shown) {
        const auto i = static_cast<std::size_t>(s.row - 1);
        const std::string where = "row " + std::to_string(s.row) + " " + r.converted[i];
        CheckShownDecimals(r.converted[i], n, where);
        const float stored = StoredBehind(r.raw[i], r.converted[i], n, s.rounding, where);
        CheckKept(stored, KeepDecimals(stored, n, s.rounding), n, s.rounding, where);
    }
    return 0;
}
