#pragma once
// frm21 as data, without Qt: its controls and their places, its result panels, and the layouts a
// result is shown in.

#include <array>
#include <span>

#include "ui/control_writes.h"
#include "ui/window_design.h"

namespace tolvane {

// The window's panel layouts: the converted panel's (fra_ans), some with the limits below "又は",
// and the unconverted panel's (fra_tra).
enum class ConvertedLayout { Symmetric, SymmetricOrLimits, AsymmetricOrLimits, Single, Limits };
enum class RawLayout { Symmetric, Asymmetric, Single, Limits };

namespace design {

const Window& FractionWindowDesign();
const PanelDesign& FractionConvertedPanel();  // fra_ans
const PanelDesign& FractionRawPanel();        // fra_tra
// The names the writes of a choice touch, with frm21's specified tolerance and its input kinds.
const ConverterControls& FractionControls();

// Each form of a result with the pair of layouts that shows it: the converted rows and the
// meaning each shows, with the separator above the limits or not and the method text that the
// layout writes, and the unconverted rows.
struct FractionLayout {
    ResultForm form;
    ConvertedLayout converted;
    std::span<const MeaningRow> convertedRows;
    bool separator;
    std::string_view method;
    RawLayout raw;
    std::span<const MeaningRow> rawRows;
};

const FractionLayout& FractionLayoutOf(ResultForm form);
const FractionLayout& FractionLayoutOf(ConvertedLayout layout);
const FractionLayout& FractionLayoutOf(RawLayout layout);

// The converted panel's rows, its separator and its method row with the given text.
PanelContent FractionConverted(const FractionLayout& layout, const FieldTexts* texts,
                               std::string_view method);
PanelContent FractionRaw(const FractionLayout& layout, const FieldTexts* texts);

}  // namespace design
}  // namespace tolvane
