#include "lists/drawing_text.h"

namespace tolvane::lists {
namespace {

// A value with as many decimals as `decimals`: the windows' text drops zeros at its end, which
// a drawing keeps ("10" → "10.000"). A deviation of zero stays "0", as drawings write it.
void AppendKept(std::string_view text, int decimals, std::string& out) {
    out.append(text);
    if (decimals <= 0) return;
    // The point sought from the end, where the decimals are, by a plain loop: a value is a few
    // characters, fewer than the library search's call costs.
    std::size_t afterPoint = text.size();
    while (afterPoint > 0 && text[afterPoint - 1] != '.') --afterPoint;
    const std::size_t shown = afterPoint == 0 ? 0 : text.size() - afterPoint;
    if (shown >= static_cast<std::size_t>(decimals) ||
        text.find_first_not_of("-0.") == std::string_view::npos)
        return;
    if (afterPoint == 0) out.push_back('.');
    out.append(static_cast<std::size_t>(decimals) - shown, '0');
}

}  // namespace

void AppendDrawing(const ConversionResult& result, DrawingPart part, std::string& out) {
    const FieldTexts& texts = part == DrawingPart::Raw ? result.raw : result.converted;
    // The drawing's values keep the method's decimals; the panels' are the windows' texts.
    const int decimals = part == DrawingPart::Dimension ? result.decimals : -1;
    const auto value = [&](Field field) -> std::string& {
        AppendKept(At(texts, field), decimals, out);
        return out;
    };
    const auto symmetric = [&] {
        value(Field::Dimension).append(" ±");
        value(Field::Tolerance);
    };
    const auto plusMinus = [&] {
        value(Field::Dimension).append(" +");
        value(Field::Plus).append(" -");
        value(Field::Minus);
    };
    const auto limits = [&] {
        value(Field::Lower).append(" ~ ");
        value(Field::Upper);
    };
    switch (result.form) {
        case ResultForm::Empty:
            return;
        case ResultForm::General:
            if (part == DrawingPart::Dimension) {
                value(Field::Dimension);
            } else {
                symmetric();
            }
            return;
        case ResultForm::Symmetric:
        case ResultForm::SymmetricOrLimits:
            symmetric();
            break;
        case ResultForm::PlusMinus:
        case ResultForm::PlusMinusOrLimits:
            plusMinus();
            break;
        case ResultForm::Limits:
            limits();
            return;
        case ResultForm::Max:
            value(Field::Max).append(" MAX");
            return;
        case ResultForm::Min:
            value(Field::Min).append(" MIN");
            return;
    }
    // The fraction's second form, which its converted panel alone holds.
    const bool orLimits = result.form == ResultForm::SymmetricOrLimits ||
                          result.form == ResultForm::PlusMinusOrLimits;
    if (orLimits && part == DrawingPart::Converted) {
        out.append(" 又は ");
        limits();
    }
}

}  // namespace tolvane::lists
