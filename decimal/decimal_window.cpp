#include "decimal/decimal_window.h"

#include <QCheckBox>
#include <QLabel>
#include <utility>

#include "decimal/decimal_design.h"
#include "decimal/decimal_states.h"

namespace tolvane {

using namespace ui;

DecimalWindow::DecimalWindow(QWidget* owner, std::function<void(QWidget*)> openHelp)
    : ConverterWindow(owner, design::DecimalWindowDesign(), '1', design::DecimalConvertedPanel(),
                      design::DecimalRawPanel(), DecimalStatesAfter, ExecuteDecimal,
                      std::move(openHelp)) {
    chk_syn = control<QCheckBox>("chk_syn11");
    txt_syn = control<InputBox>("txt_syn11");
    txt_syn->setAccessibleName(QStringLiteral("±公差"));
    offer(chk_syn, Choice::SymmetricChecked, Choice::SymmetricUnchecked);
    // A click into the ± box leaves the results: only its edits clear them.
    watchInput(txt_syn, false);
    open();
}

// Disabled, both side boxes, or the ± value alone, which keeps the frame enabled: "±" itself
// lies in it. The window has no input kinds.
void DecimalWindow::setSpecified(SpecifiedState state) {
    fra_ts->setFrameEnabled(state != SpecifiedState::Disabled);
    setSideBoxes(state == SpecifiedState::Separate);
}

void DecimalWindow::setSymmetric(SymmetricState state) {
    if (state != SymmetricState::Value) {
        chk_syn->setChecked(false);
        chk_syn->setEnabled(state == SymmetricState::Check);
    }
    ClearBox(txt_syn, state == SymmetricState::Value);
}

// ---- Output panel operations ----

void DecimalWindow::ShowConverted(PanelLayout layout) {
    m_converted.show(design::DecimalConverted(design::DecimalLayoutOf(layout), nullptr));
}

void DecimalWindow::ShowRaw(PanelLayout layout) {
    m_raw.show(design::DecimalRaw(design::DecimalLayoutOf(layout), nullptr));
}

// ---- Execute's result ----

// The result's values in the rows of the layout that shows its meanings.
void DecimalWindow::showResult(const ConversionResult& result) {
    const design::DecimalLayout& layout = design::DecimalLayoutOf(result.form);
    writeResult(design::DecimalConverted(layout, &result), design::DecimalRaw(layout, &result));
}

}  // namespace tolvane
