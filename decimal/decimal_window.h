#pragma once
// frm11 "少数表示寸法の換算": converts a decimal inch dimension. What differs from the fraction
// converter: its table of controls (decimal_design.h), its specified tolerance with the "±" check
// box, its table of states, its panel layouts and its Execute.

#include <functional>

#include "decimal/decimal_design.h"
#include "decimal/decimal_execute.h"
#include "ui/converter_window.h"

namespace tolvane {

class DecimalWindow : public ui::ConverterWindow {
    Q_OBJECT
public:
    // openHelp opens the help window frm12 over the given window; it may be empty.
    DecimalWindow(QWidget* owner, std::function<void(QWidget*)> openHelp);

private:
    friend struct PanelLayoutAccess;  // the tests lay the panels out without a result

    // The layouts of the converted panel fra_out1 and the unconverted panel fra_out2, their
    // rows empty (ShowConvertedSymmetric is ShowConverted(PanelLayout::Symmetric)).
    void ShowConverted(PanelLayout layout);
    void ShowRaw(PanelLayout layout);

    void showResult(const ConversionResult& result) override;
};

}  // namespace tolvane
