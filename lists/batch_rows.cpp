#include "lists/batch_rows.h"

#include <algorithm>
#include <utility>

#include "decimal/decimal_execute.h"
#include "fraction/fraction_execute.h"
#include "fraction/fraction_text.h"
#include "lists/drawing_text.h"
#include "lists/line_text.h"
#include "lists/sheet_records.h"
#include "rules/arithmetic.h"

namespace tolvane::lists {
namespace {

void SetMessage(MessageId id, Row& row) {
    // The catalogue joins lines with a carriage return.
    for (char c : MessageFor(id).text) row.error.push_back(c == '\r' ? '\n' : c);
}

// The text of a sheet's dimension field, kept as the record's fields.
std::string_view DimensionField(const SheetShape& sheet, const std::vector<std::string>& fields) {
    return sheet.column < fields.size() ? std::string_view(fields[sheet.column]) : "";
}

// Only a record that holds the setting mark ("@" or its full-width form) can change the
// tolerances: the others need no splitting.
bool MaySet(std::string_view record) {
    return record.find('@') != std::string_view::npos ||
           record.find("\uFF20") != std::string_view::npos;
}

// The converted dimension as a metric drawing writes it, with the drawing's marks around it.
void WriteDrawing(const Row& row, const DrawingMarks& marks, std::string& out) {
    // Most dimensions have no marks: an empty one is not appended, which would be a call.
    if (!marks.prefix.empty()) out.append(marks.prefix);
    if (marks.blankAfterPrefix) out.push_back(' ');
    AppendDrawing(row.result, DrawingPart::Dimension, out);
    if (marks.blankBeforeSuffix) out.push_back(' ');
    if (!marks.suffix.empty()) out.append(marks.suffix);
}

// The result is written straight into the row, whose strings keep their room from line to line.
void Convert(const Reading& reading, Arithmetic arithmetic, Row& row,
             ResultTexts texts = ResultTexts::All) {
    if (!reading.inputs) return;
    const std::optional<MessageId> message =
        reading.kind == Kind::Decimal
            ? ExecuteDecimal(*reading.inputs, arithmetic, row.result, texts)
            : ExecuteFraction(*reading.inputs, arithmetic, row.result, texts);
    if (message) SetMessage(*message, row);
}

// The notation puts the larger of two limits first by their values in double precision; two
// limits that only exact arithmetic tells apart are put in their exact order here (equal
// values keep the order written).
void OrderLimitsExactly(Reading& reading) {
    if (!reading.inputs || !reading.inputs->limitDimensions) return;
    std::string& upper = reading.inputs->dimension;
    std::string& lower = reading.inputs->lowerDimension;
    const auto sign = reading.kind == Kind::Fraction
                          ? OrderOfFractionLimits(upper, lower, Arithmetic::Exact)
                          : OrderOfDecimalLimits(upper, lower, Arithmetic::Exact);
    if (sign && *sign < 0) std::swap(upper, lower);
}

}  // namespace

Converter::Converter(KindChoice kind, GeneralTolerances tolerances, Arithmetic arithmetic)
    : m_kind(kind),
      m_options(std::move(tolerances)),
      m_tolerances(m_options),
      m_arithmetic(arithmetic) {}

void Converter::restart() {
    m_tolerances = m_options;
}

void Converter::restart(const GeneralTolerances& tolerances) {
    m_tolerances = tolerances;
}

void Converter::FollowSettings(const Source* source, std::string_view line, bool cut,
                               GeneralTolerances& tolerances) {
    if (source == nullptr || !source->sheet) {
        tolvane::lists::FollowSettings(line, cut, tolerances);
        return;
    }
    if (cut || !MaySet(line)) return;
    std::vector<std::string> fields;
    SplitRecord(line, source->sheet->separator, fields);
    tolvane::lists::FollowSettings(DimensionField(*source->sheet, fields), false, tolerances);
}

bool Converter::convert(std::string_view line, bool cut, std::size_t number, Row& row) {
    const SheetShape* sheet = m_source != nullptr && m_source->sheet ? &*m_source->sheet : nullptr;
    std::size_t fieldCount = 0;
    bool plainRecord = false;  // valid UTF-8 without a NUL: its fields need no second look
    if (sheet != nullptr) {
        plainRecord = !cut && NeedsNoReplacing(line);
        // Every record gives a row; its dimension field is read as a line.
        if (cut) {
            m_scratch.clear();
        } else {
            SplitRecord(line, sheet->separator, m_scratch);
        }
        // A cut record has no fields, and so no dimension to read.
        fieldCount = m_scratch.size();
        line = DimensionField(*sheet, m_scratch);
    }
    Reading reading = ReadLine(line, sheet == nullptr && cut, m_kind, m_tolerances);
    if (!reading.row && sheet == nullptr) return false;
    // The row of the line before is written over, each part below; its strings keep their room.
    row.line = number;
    row.file = m_source != nullptr ? std::string_view(m_source->file) : std::string_view();
    if (sheet != nullptr && plainRecord && m_scratch.size() == sheet->width) {
        // The record's fields are the row's as they are: the two sets of strings change places,
        // and the next record is split into the row's strings before, with their room. The
        // line read stays where it is, in a string now the row's.
        row.fields.swap(m_scratch);
    } else {
        // The strings of the row's fields before are used again, with their room.
        row.fields.resize(sheet != nullptr ? sheet->width : 0);
        if (sheet != nullptr) {
            m_scratch.resize(std::max(m_scratch.size(), sheet->width));
            for (std::size_t i = 0; i < sheet->width; ++i) {
                if (plainRecord) {
                    row.fields[i].assign(m_scratch[i]);
                } else {
                    row.fields[i].clear();
                    AppendReplacingInvalid(m_scratch[i], row.fields[i]);
                }
            }
        }
    }
    // A line that the notation read without a problem is valid UTF-8 without a NUL: it needs
    // no second look.
    if (reading.row && !reading.problem) {
        row.input.assign(line);
    } else {
        row.input.clear();
        AppendReplacingInvalid(line, row.input);
    }
    row.kind = reading.kind;
    row.caseOf = reading.caseOf;
    row.prefix = reading.marks.prefix;
    row.suffix = reading.marks.suffix;
    row.error.clear();
    row.drawing.clear();
    // In exact arithmetic every row says whether the windows give it otherwise: a row that
    // converts nothing (a line the notation refuses, a record without a dimension, a record cut
    // or with too many fields) differs in nothing.
    row.windowDiffers.reset();
    if (m_arithmetic == Arithmetic::Exact) row.windowDiffers = false;
    // An Execute empties the result before it writes it; the row of a line that goes to none is
    // emptied here, before anything compares it.
    const bool executes = !(sheet != nullptr && (cut || fieldCount > sheet->width)) &&
                          !reading.problem && reading.inputs.has_value();
    if (!executes) row.result.clear();
    if (sheet != nullptr && cut) {
        row.error = "1つのレコードが " + std::to_string(kMaxRecordBytes) +
                    " バイトを超えています (a record longer than " +
                    std::to_string(kMaxRecordBytes) + " bytes)";
    } else if (sheet != nullptr && fieldCount > sheet->width) {
        // Its fields would not line up with the others: the row says so rather than drop any.
        row.error = "フィールドが " + std::to_string(fieldCount) + " 個あり、先頭のレコードの " +
                    std::to_string(sheet->width) + " 個より多い (" + std::to_string(fieldCount) +
                    " fields, more than the " + std::to_string(sheet->width) +
                    " of the first record)";
    } else if (reading.problem) {
        if (reading.problem->error == NotationError::InvalidUtf8 && m_source != nullptr)
            reading.problem->detail = m_source->encoding;
        row.error = ProblemText(*reading.problem);
    } else if (executes) {
        if (m_arithmetic == Arithmetic::Exact) {
            // Only its result and message are read; the Execute empties the result itself.
            m_windowRow.error.clear();
            // window_differs compares the converted values, the method and the message only.
            Convert(reading, Arithmetic::Single, m_windowRow, ResultTexts::ConvertedOnly);
            OrderLimitsExactly(reading);
        }
        Convert(reading, m_arithmetic, row);
        if (m_arithmetic == Arithmetic::Exact)
            row.windowDiffers = row.result.converted != m_windowRow.result.converted ||
                                row.result.method != m_windowRow.result.method ||
                                row.error != m_windowRow.error;
        // After the rules' message, the text of the line at fault; after the method, the
        // decimal that a fraction went to the rules as.
        if (!row.error.empty()) {
            if (const std::string fault = FaultText(reading); !fault.empty())
                row.error.append("\n").append(fault);
        } else if (!reading.note.empty()) {
            row.result.method.append(" (").append(reading.note).append(")");
        }
    }
    // A record without a dimension (an empty cell, a setting) has no result to draw.
    if (row.error.empty() && row.kind) WriteDrawing(row, reading.marks, row.drawing);
    return true;
}

}  // namespace tolvane::lists
