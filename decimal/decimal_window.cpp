/*
 * Binds the shared converter window to the decimal design, state table and Execute. A result's
 * form picks one layout, which fills both panels, so converted and raw values stay in matching
 * rows.
 */
#include "decimal/decimal_window.h"

#include <QCheckBox>
#include <QLabel>
#include <utility>

#include "decimal/decimal_design.h"
#include "decimal/decimal_states.h"

namespace tolvane {

using namespace ui;

DecimalWindow::DecimalWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, design::DecimalWindowDesign(), '1', design::DecimalControls(),
                      design::DecimalConvertedPanel(), design::DecimalRawPanel(),
                      DecimalStatesAfter, ExecuteDecimal, std::move(openHelp)) {
    // Both pointers are set before open(), so whatever it reaches in this class finds them filled.
    chk_syn = control<QCheckBox>("chk_syn11");
    txt_syn = control<InputBox>("txt_syn11");
    open();
}

// ---- Output panel operations ----

void DecimalWindow::ShowConverted(PanelLayout layout) {
    // A null result gives the layout's rows with empty texts.
    showPanel(m_converted, design::DecimalConverted(design::DecimalLayoutOf(layout), nullptr));
}

void DecimalWindow::ShowRaw(PanelLayout layout) {
    showPanel(m_raw, design::DecimalRaw(design::DecimalLayoutOf(layout), nullptr));
}

// ---- Execute's result ----

// The result's values in the rows of the layout that shows its meanings.
void DecimalWindow::showResult(const ConversionResult& result) {
    // The form follows the rounding method, not just the input: a ± tolerance converted by the
    // limit method arrives as Limits, with upper and lower values.
    const design::DecimalLayout& layout = design::DecimalLayoutOf(result.form);
    writeResult(design::DecimalConverted(layout, &result), design::DecimalRaw(layout, &result));
}

}  // namespace tolvane
