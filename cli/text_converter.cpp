#include "cli/text_converter.h"

#include <algorithm>
#include <utility>

#include "cli/line_text.h"

namespace tolvane::batch {

std::optional<ToleranceProblem> ReadToleranceInputs(const ToleranceInputs& inputs,
                                                    GeneralTolerances& tolerances) {
    GeneralTolerances read;
    std::string scratch;
    std::string_view text;
    for (std::size_t slot = 0; slot <= inputs.decimal.size(); ++slot) {
        const bool fraction = slot == inputs.decimal.size();
        const std::string& given = fraction ? inputs.fraction : inputs.decimal[slot];
        const std::string option = fraction ? "--general-fraction" : "--general-decimal";
        if (AfterBlanks(given).empty()) continue;
        if (NormaliseWidth(given, scratch, text) != TextFault::None)
            return ToleranceProblem{slot, option + " is not UTF-8 text"};
        std::optional<Problem> problem;
        if (fraction) {
            problem = ReadFractionTolerance(text, read);
        } else {
            // One slot at a time, as the table ".xx=T" on its own; the slots read so far stay.
            // A comma would start another slot's item, which this input cannot give.
            GeneralTolerances one;
            problem = text.find(',') != std::string_view::npos
                          ? Problem{NotationError::BadDecimalTable, std::string(text)}
                          : ReadDecimalTable(
                                "." + std::string(slot + 1, 'x') + "=" + std::string(text), one);
            if (!problem) read.decimal[slot] = std::move(one.decimal[slot]);
        }
        if (problem) return ToleranceProblem{slot, option + ": " + ProblemText(*problem)};
    }
    tolerances = std::move(read);
    return std::nullopt;
}

TextConverter::TextConverter(KindChoice kind, GeneralTolerances tolerances, Format format)
    : m_converter(kind, std::move(tolerances)), m_format(format) {}

// One line without its LF, split as the line reader splits a file: a line longer than what is
// kept is cut, else a CR before the LF goes.
void TextConverter::line(std::string_view text, std::string& rows, std::string* drawings) {
    const bool cut = text.size() > kKeptLineBytes;
    if (cut) {
        text = text.substr(0, kKeptLineBytes);
    } else if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    if (!m_converter.convert(text, cut, ++m_number, m_row)) return;
    ++m_rows;
    if (!m_row.error.empty()) ++m_errors;
    AppendRow(m_format, m_row, rows);
    if (drawings != nullptr) {
        drawings->append(DrawingText(m_row.converted));
        drawings->push_back('\t');
        drawings->append(DrawingText(m_row.raw));
        drawings->push_back('\n');
    }
}

void TextConverter::convert(std::string_view piece, bool last, std::string& rows,
                            std::string* drawings) {
    // What is kept of a line: its first kKeptLineBytes + 1 bytes tell its text and whether it
    // was cut.
    const auto keep = [this](std::string_view more) {
        const std::size_t room =
            kKeptLineBytes + 1 - std::min(m_pending.size(), kKeptLineBytes + 1);
        m_pending.append(more.substr(0, room));
    };
    while (!piece.empty()) {
        const std::size_t lf = piece.find('\n');
        if (lf == std::string_view::npos) {
            keep(piece);
            break;
        }
        if (m_pending.empty()) {
            line(piece.substr(0, lf), rows, drawings);
        } else {
            keep(piece.substr(0, lf));
            line(m_pending, rows, drawings);
            m_pending.clear();
        }
        piece.remove_prefix(lf + 1);
    }
    if (last && !m_pending.empty()) {
        line(m_pending, rows, drawings);
        m_pending.clear();
    }
}

}  // namespace tolvane::batch
