#include "lists/drawing_text.h"

namespace tolvane::lists {

void AppendDrawing(const ConversionResult& result, DrawingPart part, std::string& out) {
    const FieldTexts& texts = part == DrawingPart::Raw ? result.raw : result.converted;
    const auto value = [&](Field field) -> const std::string& { return At(texts, field); };
    const auto symmetric = [&] {
        out.append(value(Field::Dimension)).append(" ±").append(value(Field::Tolerance));
    };
    const auto plusMinus = [&] {
        out.append(value(Field::Dimension))
            .append(" +")
            .append(value(Field::Plus))
            .append(" -")
            .append(value(Field::Minus));
    };
    const auto limits = [&] {
        out.append(value(Field::Lower)).append(" ~ ").append(value(Field::Upper));
    };
    switch (result.form) {
        case ResultForm::Empty:
            return;
        case ResultForm::General:
            if (part == DrawingPart::Dimension) {
                out.append(value(Field::Dimension));
            } else {
                symmetric();
            }
            return;
        case ResultForm::Symmetric:
            symmetric();
            return;
        case ResultForm::PlusMinus:
            plusMinus();
            return;
        case ResultForm::SymmetricOrLimits:
            symmetric();
            break;
        case ResultForm::PlusMinusOrLimits:
            plusMinus();
            break;
        case ResultForm::Limits:
            limits();
            return;
        case ResultForm::Max:
            out.append(value(Field::Max)).append(" MAX");
            return;
        case ResultForm::Min:
            out.append(value(Field::Min)).append(" MIN");
            return;
    }
    // The fraction's second form, which its converted panel alone holds.
    if (part == DrawingPart::Converted) {
        out.append(" 又は ");
        limits();
    }
}

}  // namespace tolvane::lists
