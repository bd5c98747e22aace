#pragma once
// frm11 as data, without Qt: its controls and their places, its result panels, and the layouts a
// result is shown in.

#include <array>
#include <span>

#include "ui/control_writes.h"
#include "ui/window_design.h"

namespace tolvane {

// The pair of panel layouts a result is shown in: ShowConverted<X> with ShowRaw<X>.
enum class PanelLayout { Symmetric, Asymmetric, Limits, Single };

namespace design {

const Window& DecimalWindowDesign();
const PanelDesign& DecimalConvertedPanel();  // fra_out1
const PanelDesign& DecimalRawPanel();        // fra_out2
// The names the writes of a choice touch, with frm11's specified tolerance and "±".
const ConverterControls& DecimalControls();

// Each form of a result with the layout that shows it: its rows, alike in both panels, and the
// meaning each shows.
struct DecimalLayout {
    ResultForm form;
    PanelLayout layout;
    std::span<const MeaningRow> rows;
};

// The layout of the result's form, and the first of the given layout.
const DecimalLayout& DecimalLayoutOf(ResultForm form);
const DecimalLayout& DecimalLayoutOf(PanelLayout layout);

// The converted panel's content: the layout's rows and the method row, with the result's texts
// or empty.
PanelContent DecimalConverted(const DecimalLayout& layout, const ConversionResult* result);
PanelContent DecimalRaw(const DecimalLayout& layout, const ConversionResult* result);

}  // namespace design
}  // namespace tolvane
