#include "lists/text_converter.h"

#include <algorithm>
#include <utility>

#include "lists/drawing_text.h"
#include "lists/line_reader.h"
#include "lists/line_text.h"

namespace tolvane::lists {
namespace {

// The converted values as their panel holds them, with the drawing's marks around them as the
// row's drawing has them ("4X Ø4.98 ~ 5.23", "R12.7 ±0.25 TYP").
void AppendMarked(const Row& row, std::string& out) {
    if (row.prefix.empty() && row.suffix.empty()) {
        AppendDrawing(row.result, DrawingPart::Converted, out);
        return;
    }
    // The drawing is the prefix, maybe a blank, the dimension, maybe a blank, the suffix; a
    // dimension neither starts nor ends with a blank.
    const std::string_view drawing = row.drawing;
    std::size_t head = std::min(row.prefix.size(), drawing.size());
    if (head < drawing.size() && drawing[head] == ' ') ++head;
    std::size_t tail = drawing.size() - std::min(row.suffix.size(), drawing.size() - head);
    if (tail > head && drawing[tail - 1] == ' ') --tail;
    out.append(drawing.substr(0, head));
    AppendDrawing(row.result, DrawingPart::Converted, out);
    out.append(drawing.substr(tail));
}

}  // namespace

std::optional<ToleranceProblem> ReadToleranceInputs(const ToleranceInputs& inputs,
                                                    GeneralTolerances& tolerances) {
    GeneralTolerances read;
    std::string scratch;
    std::string_view text;
    for (std::size_t slot = 0; slot <= inputs.decimal.size(); ++slot) {
        const bool fraction = slot == inputs.decimal.size();
        const std::string& given = fraction ? inputs.fraction : inputs.decimal[slot];
        if (AfterBlanks(given).empty()) continue;
        // Each decimal slot as the table ".xx=T" of its own; a problem names the input as the
        // page's box: ".xx の公差", "分数の公差".
        const std::string slotName = "." + std::string(slot + 1, 'x');
        const std::string box = fraction ? "分数の公差 (the fraction tolerance)"
                                         : slotName + " の公差 (the " + slotName + " tolerance)";
        if (NormaliseWidth(given, scratch, text) != TextFault::None)
            return ToleranceProblem{slot, box + ": UTF-8 の文字列ではありません (not UTF-8 text)"};
        std::optional<Problem> problem;
        if (fraction) {
            problem = ReadFractionTolerance(text, read);
        } else {
            // A comma would start another slot's item, which this input cannot give.
            GeneralTolerances one;
            problem = text.find(',') != std::string_view::npos
                          ? Problem{NotationError::BadDecimalTable, {}}
                          : ReadDecimalTable(slotName + "=" + std::string(text), one);
            if (!problem) read.decimal[slot] = std::move(one.decimal[slot]);
            // The box holds one number: any problem is its number's, said of what was typed.
            if (problem) problem = Problem{NotationError::BadDecimalTolerance, given};
        }
        if (problem) return ToleranceProblem{slot, box + ": " + ProblemText(*problem)};
    }
    tolerances = std::move(read);
    return std::nullopt;
}

TextConverter::TextConverter(KindChoice kind, GeneralTolerances tolerances, Format format,
                             Arithmetic arithmetic, FrontEnd frontEnd)
    : m_converter(kind, std::move(tolerances), arithmetic),
      m_format(format),
      m_arithmetic(arithmetic) {
    m_converter.setFrontEnd(frontEnd);
}

// Whole lines, each ended by a line end but maybe the last: read as the line reader reads them
// from a file. A reader ends with its text, which always ends a line, so nothing of one piece's
// lines waits for the next.
void TextConverter::lines(std::string_view text, std::string& rows, std::string* drawings,
                          std::string* kinds) {
    LineReader reader(text, kKeptLineBytes);
    std::string_view line;
    bool cut = false;
    while (reader.next(line, cut)) one(line, cut, ++m_number, {}, rows, drawings, kinds);
}

void TextConverter::one(std::string_view text, bool cut, std::size_t number, RecordFlags flags,
                        std::string& rows, std::string* drawings, std::string* kinds) {
    GeneralTolerances before;
    if (kinds != nullptr) before = m_converter.tolerances();
    const bool row = convertOne(text, cut, number, flags);
    if (kinds != nullptr) {
        const GeneralTolerances& after = m_converter.tolerances();
        unsigned kind = 0;
        if (row) kind |= m_row.error.empty() ? kLineRow : kLineRow | kLineError;
        if (after.decimal != before.decimal || after.fraction != before.fraction) kind |= kLineSets;
        kind |= static_cast<unsigned>(m_converter.missingTolerance()) << kLineMissingShift;
        kinds->push_back(static_cast<char>(kind));
    }
    if (!row) return;
    AppendRow(m_format, m_row, rows);
    if (drawings != nullptr) {
        AppendMarked(m_row, *drawings);
        drawings->push_back('\t');
        AppendDrawing(m_row.result, DrawingPart::Raw, *drawings);
        drawings->push_back('\n');
    }
}

void TextConverter::convertRows(std::string_view text,
                                const std::function<void(const Row&)>& take) {
    LineReader reader(text, kKeptLineBytes);
    std::string_view line;
    bool cut = false;
    while (reader.next(line, cut)) recordRow(line, cut, ++m_number, {}, take);
}

void TextConverter::recordRow(std::string_view text, bool cut, std::size_t number,
                              RecordFlags flags, const std::function<void(const Row&)>& take) {
    if (convertOne(text, cut, number, flags)) take(m_row);
}

bool TextConverter::convertOne(std::string_view text, bool cut, std::size_t number,
                               RecordFlags flags) {
    if (!m_converter.convert(text, cut, number, m_row, flags)) return false;
    ++m_rows;
    if (!m_row.error.empty()) ++m_errors;
    return true;
}

void TextConverter::convert(std::string_view piece, bool last, std::string& rows,
                            std::string* drawings, std::string* kinds) {
    // The lines that this piece ends, with the start of a line that the pieces before left. A
    // CR at the piece's end may be the first half of a CR LF: its line waits.
    const std::size_t lf = piece.rfind('\n') + 1;  // npos + 1 is 0
    const std::size_t cr = piece.size() < 2 ? 0 : piece.rfind('\r', piece.size() - 2) + 1;
    const std::size_t end = last ? piece.size() : std::max(lf, cr);
    if (m_pending.empty()) {
        lines(piece.substr(0, end), rows, drawings, kinds);
    } else if (end > 0 || last) {
        m_pending.append(piece.substr(0, end));
        lines(m_pending, rows, drawings, kinds);
        m_pending.clear();
    }
    m_pending.append(piece.substr(end));
}

void TextConverter::convertLines(std::string_view settings, std::string_view block,
                                 std::size_t first, std::string& rows, std::string* drawings,
                                 std::string* kinds) {
    // The setting lines give no row; converted, they leave their tolerances in force.
    m_converter.restart();
    LineReader reader(settings, kKeptLineBytes);
    std::string_view line;
    bool cut = false;
    while (reader.next(line, cut)) m_converter.convert(line, cut, 0, m_row);
    m_pending.clear();
    m_number = first - 1;
    lines(block, rows, drawings, kinds);
}

}  // namespace tolvane::lists
