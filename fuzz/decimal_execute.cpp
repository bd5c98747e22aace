// The decimal Execute as a pure function of any choices and any box texts (the input's form:
// fuzz/execute_inputs.h).
#include "fuzz/execute_inputs.h"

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputLines lines(data, size);
    const DecimalInputs in = ReadDecimalInputs(lines);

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

    // Which values the case rounds, cuts or raises, and to how many decimals: the band's method
    // (its label names the decimals kept), or for MAX and MIN the decimals written. A converted
    // value is that method applied to the stored millimetre value the unconverted panel shows.
    constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
    constexpr auto kCut = DecimalRounding::TowardZero;
    constexpr auto kRaise = DecimalRounding::TowardPlusInfinity;
    const bool nearest = r.method.find("4捨5入") != std::string::npos;
    std::vector<Shown> shown;
    int n = 0;
    if (in.standardDimension && (in.generalTolerance || in.specifiedTolerance)) {
        n = LabelDecimals(r.method);
        if (nearest) {
            Require(r.layout != PanelLayout::Limits, "the nearest method shows a tolerance");
            shown = {{1, kNearest}, {3, kNearest}};
            if (r.layout == PanelLayout::Asymmetric) shown.push_back({4, kNearest});
        } else {
            Require(in.specifiedTolerance && r.layout == PanelLayout::Limits,
                    "the limit method shows limits");
            shown = {{1, kCut}, {2, kRaise}};
        }
    } else if (in.standardDimension) {
        Require(in.maxMin && r.layout == PanelLayout::Single, "MAX/MIN shows one value");
        n = WrittenDecimals(in.dimension);
        shown = {{1, in.max ? kCut : kRaise}};
    } else {
        Require(r.layout == PanelLayout::Limits, "limit dimensions show limits");
        n = LabelDecimals(r.method);
        shown = {{1, nearest ? kNearest : kCut}, {2, nearest ? kNearest : kRaise}};
    }
    for (const Shown& s : shown) {
        const auto i = static_cast<std::size_t>(s.row - 1);
        const std::string where = "row " + std::to_string(s.row) + " " + r.converted[i];
        CheckShownDecimals(r.converted[i], n, where);
        const float stored = StoredBehind(r.raw[i], r.converted[i], n, s.rounding, where);
        CheckKept(stored, KeepDecimals(stored, n, s.rounding), n, s.rounding, where);
    }
    return 0;
}
