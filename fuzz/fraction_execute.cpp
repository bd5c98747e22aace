// The fraction Execute as a pure function of any choices and any box texts (the input's form:
// fuzz/execute_inputs.h). Every value is kept with 2 decimals.
#include <algorithm>

#include "fuzz/execute_inputs.h"
#include "rules/exact_number.h"

using namespace tolvane;
using namespace tolvane::fuzz;

namespace {

constexpr int kDecimals = 2;

std::vector<int> RowsOf(ConvertedLayout layout) {
    switch (layout) {
        case ConvertedLayout::Symmetric:
            return {1, 3};
        case ConvertedLayout::SymmetricOrLimits:
            return {1, 3, 6, 7};
        case ConvertedLayout::AsymmetricOrLimits:
            return {1, 3, 4, 6, 7};
        case ConvertedLayout::Single:
            return {1};
        case ConvertedLayout::Limits:
            return {1, 2};
    }
    return {};
}

std::vector<int> RowsOf(RawLayout layout) {
    switch (layout) {
        case RawLayout::Symmetric:
            return {1, 3};
        case RawLayout::Asymmetric:
            return {1, 3, 4};
        case RawLayout::Single:
            return {1};
        case RawLayout::Limits:
            return {1, 2};
    }
    return {};
}

// The unconverted layout that goes with each converted one.
RawLayout RawOf(ConvertedLayout layout) {
    switch (layout) {
        case ConvertedLayout::Symmetric:
        case ConvertedLayout::SymmetricOrLimits:
            return RawLayout::Symmetric;
        case ConvertedLayout::AsymmetricOrLimits:
            return RawLayout::Asymmetric;
        case ConvertedLayout::Single:
            return RawLayout::Single;
        case ConvertedLayout::Limits:
            return RawLayout::Limits;
    }
    return RawLayout::Single;
}

// Each row of the layout written once, in any order.
void CheckRows(const std::vector<RowText>& texts, std::vector<int> rows, const char* panel) {
    std::vector<int> written;
    for (const auto& [row, text] : texts) {
        written.push_back(row);
        CheckShownNumber(text, std::string(panel) + " row " + std::to_string(row));
    }
    std::sort(written.begin(), written.end());
    Require(written == rows, "a result writes exactly its layout's rows", panel);
}

std::string TextOf(const std::vector<RowText>& texts, int row) {
    for (const auto& [r, text] : texts)
        if (r == row) return text;
    return {};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputLines lines(data, size);
    const FractionInputs in = ReadFractionInputs(lines);

    // In exact arithmetic: the fraction messages, or one that a number is too long; every
    // converted value with 2 decimals at most, in plain notation.
    const FractionOutcome exact = ExecuteFraction(in, Arithmetic::Exact);
    if (const auto* message = std::get_if<MessageId>(&exact)) {
        Require(IsFractionMessage(*message) || *message == MessageId::MsgExactBeyondRange,
                "exact arithmetic shows the fraction messages, or says a number is too long");
    } else {
        for (const auto& [row, text] : std::get<FractionResult>(exact).convertedTexts) {
            const auto value = ExactNumber::FromText(text);
            Require(value && value->keep(kDecimals, DecimalRounding::TowardZero) == *value,
                    "an exact converted value has 2 decimals at most", text);
        }
    }

    const FractionOutcome outcome = ExecuteFraction(in);

    // Exactly one message, of the fraction set, and nothing to show; or exactly one result,
    // whose texts fill its two layouts' rows: all tests come before the first conversion shown.
    if (const auto* message = std::get_if<MessageId>(&outcome)) {
        Require(IsFractionMessage(*message), "the fraction converter shows its own messages");
        return 0;
    }
    const FractionResult& r = std::get<FractionResult>(outcome);
    Require(r.raw == RawOf(r.converted), "the unconverted layout matches the converted one");
    CheckRows(r.convertedTexts, RowsOf(r.converted), "converted");
    CheckRows(r.rawTexts, RowsOf(r.raw), "unconverted");
    for (const auto& [row, text] : r.convertedTexts)
        CheckShownDecimals(text, kDecimals, "row " + std::to_string(row));

    // Every value is rounded to 2 decimals, MAX cut and MIN raised there; the limits beside a
    // tolerance are rounded sums, checked above for their 2 decimals.
    constexpr auto kNearest = DecimalRounding::HalfAwayFromZero;
    std::vector<Shown> shown{{1, kNearest}};
    switch (r.converted) {
        case ConvertedLayout::Symmetric:
        case ConvertedLayout::SymmetricOrLimits:
            shown.push_back({3, kNearest});
            break;
        case ConvertedLayout::AsymmetricOrLimits:
            shown.push_back({3, kNearest});
            shown.push_back({4, kNearest});
            break;
        case ConvertedLayout::Single:
            // MIN replaces the method text; MAX keeps the layout's cut.
            shown[0].rounding =
                r.methodText ? DecimalRounding::TowardPlusInfinity : DecimalRounding::TowardZero;
            break;
        case ConvertedLayout::Limits:
            shown.push_back({2, kNearest});
            break;
    }
    for (const Shown& s : shown) {
        const std::string converted = TextOf(r.convertedTexts, s.row);
        const std::string where = "row " + std::to_string(s.row) + " " + converted;
        const float stored =
            StoredBehind(TextOf(r.rawTexts, s.row), converted, kDecimals, s.rounding, where);
        CheckKept(stored, KeepDecimals(stored, kDecimals, s.rounding), kDecimals, s.rounding,
                  where);
    }
    return 0;
}
