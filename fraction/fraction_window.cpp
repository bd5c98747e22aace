/*
 * Sets up the shared converter window with the fraction controls, states and Execute, then fills
 * its two panels. Both ways of filling them start from the entry that FractionLayoutOf gives: a
 * bare layout passes null for the values, while a finished conversion passes the result's own
 * values and method text.
 */
#include "fraction/fraction_window.h"

#include <QLabel>
#include <utility>

#include "fraction/fraction_design.h"
#include "fraction/fraction_states.h"

namespace tolvane {

using namespace ui;

FractionWindow::FractionWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, design::FractionWindowDesign(), '2', design::FractionControls(),
                      design::FractionConvertedPanel(), design::FractionRawPanel(),
                      FractionStatesAfter, ExecuteFraction, std::move(openHelp)) {
    // The class declares none of these pointers itself; they are inherited and looked up by
    // control name once the base constructor has run, ahead of open().
    opt_ts[0] = control<OptionButton>("opt_ts21");
    opt_ts[1] = control<OptionButton>("opt_ts22");
    txt_syn = control<InputBox>("txt_ts23");
    open();
}

// ---- Output panel operations ----

void FractionWindow::ShowConverted(ConvertedLayout layout) {
    const design::FractionLayout& entry = design::FractionLayoutOf(layout);
    showPanel(m_converted, design::FractionConverted(entry, nullptr, entry.method));
}

void FractionWindow::ShowRaw(RawLayout layout) {
    showPanel(m_raw, design::FractionRaw(design::FractionLayoutOf(layout), nullptr));
}

// ---- Execute's result ----

// The result's values in the rows of the layouts that show its meanings, with its method text.
void FractionWindow::showResult(const ConversionResult& result) {
    // One form picks the layout for both panels, so their rows stay matched.
    const design::FractionLayout& layout = design::FractionLayoutOf(result.form);
    writeResult(design::FractionConverted(layout, &result.converted, result.method),
                design::FractionRaw(layout, &result.raw));
}

}  // namespace tolvane
