#pragma once
// frm21 "分数表示寸法の換算": converts a fractional inch dimension. What differs from the decimal
// converter: its table of controls (decimal_design.h), its specified tolerance with two input
// kinds, its table of states, its panel layouts with the "又は" limits and the method text, and its
// Execute.

#include <functional>

#include "fraction/fraction_design.h"
#include "fraction/fraction_execute.h"
#include "ui/converter_window.h"

namespace tolvane {

class FractionWindow : public ui::ConverterWindow {
    Q_OBJECT
public:
    // openHelp opens the help window frm22 over the given window; it may be empty.
    FractionWindow(QWidget* owner, std::function<void(QWidget*)> openHelp);

private:
    friend struct PanelLayoutAccess;  // the tests lay the panels out without a result

    // The layouts of the converted panel fra_ans, with their method text, and of the
    // unconverted panel fra_tra, their rows empty.
    void ShowConverted(ConvertedLayout layout);
    void ShowRaw(RawLayout layout);

    void showResult(const ConversionResult& result) override;
};

}  // namespace tolvane
