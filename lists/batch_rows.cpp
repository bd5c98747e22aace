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

// A cell that would be a setting line in a plain list: in a sheet it is data, and refused.
bool IsSetting(std::string_view cell) {
    const std::string_view rest = AfterBlanks(cell);
    return rest.starts_with('@') || rest.starts_with("\uFF20");
}

// What is wrong with a sheet's record as a whole, before its dimension is read.
enum class RecordFault { None, Cut, OpenQuote, Wide, Undecodable, Short, Setting, DateCell };

// The general tolerance that a problem says is missing, as Converter::missingTolerance gives it.
int MissingTolerance(const Problem& problem) {
    switch (problem.error) {
        case NotationError::SlotNotGiven:
            return static_cast<int>(problem.detail.size()) - 1;  // ".xx" is slot 2
        case NotationError::NoFractionTolerance:
            return 5;
        case NotationError::NoDecimalTable:
            return 6;
        default:
            return 0;
    }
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
void Convert(const LineReading& reading, Arithmetic arithmetic, Row& row,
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
void OrderLimitsExactly(LineReading& reading) {
    if (!reading.inputs || !reading.inputs->limitDimensions) return;
    std::string_view& upper = reading.inputs->dimension;
    std::string_view& lower = reading.inputs->lowerDimension;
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
    // A sheet's cells are data: no record changes the tolerances.
    if (source == nullptr || !source->sheet) tolvane::lists::FollowSettings(line, cut, tolerances);
}

bool Converter::convert(std::string_view line, bool cut, std::size_t number, Row& row,
                        RecordFlags flags) {
    const std::size_t openQuoteLine = flags.openQuoteLine;
    const SheetShape* sheet = m_source != nullptr && m_source->sheet ? &*m_source->sheet : nullptr;
    std::size_t fieldCount = 0;
    bool validRecord = false;  // valid UTF-8, a NUL allowed: its fields go over as they are
    RecordFault fault = RecordFault::None;
    FieldForms forms;
    if (sheet != nullptr) {
        validRecord = !cut && (IsPlainAscii(line) || ValidUtf8Length(line) == line.size());
        // Every record gives a row; its dimension field is read as a line.
        if (cut) {
            m_scratch.clear();
        } else {
            forms = SplitRecord(line, sheet->separator, m_scratch);
        }
        // A cut record has no fields, and so no dimension to read.
        fieldCount = m_scratch.size();
        // Short records are filled out with empty fields before the line views one of them,
        // which a growing vector would move.
        if (m_scratch.size() < sheet->width) m_scratch.resize(sheet->width);
        line = DimensionField(*sheet, m_scratch);
        if (cut) {
            fault = RecordFault::Cut;
        } else if (openQuoteLine != 0) {
            fault = RecordFault::OpenQuote;
        } else if (fieldCount > sheet->width) {
            fault = RecordFault::Wide;
        } else if (!validRecord) {
            fault = RecordFault::Undecodable;
        } else if (fieldCount <= sheet->column) {
            fault = RecordFault::Short;
        } else if (flags.dateDimension) {
            fault = RecordFault::DateCell;
        } else if (IsSetting(line)) {
            fault = RecordFault::Setting;
        }
    }
    // A record refused as a whole is not read, but for those the notation has always read.
    const bool read =
        fault == RecordFault::None || fault == RecordFault::Cut || fault == RecordFault::Wide;
    // Its inputs view the line, valid through this call.
    LineReading reading =
        read ? ReadLineViews(line, sheet == nullptr && cut, m_kind, m_tolerances) : LineReading{};
    // A line cut after blanks alone is no blank line: it is too long.
    if (sheet == nullptr && !reading.row && cut && AfterBlanks(line).empty()) {
        reading.row = true;
        reading.problem = Problem{NotationError::LineTooLong, {}};
    }
    if (!reading.row && sheet == nullptr) return false;
    // The row of the line before is written over, each part below; its strings keep their room.
    row.line = number;
    row.file = m_source != nullptr ? std::string_view(m_source->file) : std::string_view();
    row.extraFields.clear();
    row.labelField = sheet == nullptr ? SIZE_MAX : sheet->column == 0 ? 1 : 0;
    if (sheet != nullptr && validRecord && m_scratch.size() == sheet->width) {
        // The record's fields are the row's as they are: the two sets of strings change places,
        // and the next record is split into the row's strings before, with their room. The
        // line read stays where it is, in a string now the row's.
        row.fields.swap(m_scratch);
        row.fieldForms = forms;
    } else {
        row.fieldForms = {};
        // The strings of the row's fields before are used again, with their room.
        row.fields.resize(sheet != nullptr ? sheet->width : 0);
        if (sheet != nullptr) {
            const auto put = [&](const std::string& from, std::string& to) {
                if (validRecord) {
                    to.assign(from);
                } else {
                    to.clear();
                    AppendReplacingInvalid(from, to);
                }
            };
            for (std::size_t i = 0; i < sheet->width; ++i) put(m_scratch[i], row.fields[i]);
            // Fields past the first record's come back too, after the columns.
            for (std::size_t i = sheet->width; i < fieldCount; ++i)
                put(m_scratch[i], row.extraFields.emplace_back());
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
    m_missingTolerance = 0;
    // In exact arithmetic every row says whether the windows give it otherwise: a row that
    // converts nothing (a line the notation refuses, a record without a dimension, a record
    // refused as a whole) differs in nothing.
    row.windowDiffers.reset();
    if (m_arithmetic == Arithmetic::Exact) row.windowDiffers = false;
    // An Execute empties the result before it writes it; the row of a line that goes to none is
    // emptied here, before anything compares it.
    const bool executes =
        fault == RecordFault::None && !reading.problem && reading.inputs.has_value();
    if (!executes) row.result.clear();
    const auto count = [](std::size_t n) { return std::to_string(n); };
    switch (fault) {
        case RecordFault::Cut:
            row.error = "1つのレコードが " + count(kMaxRecordBytes) +
                        " バイトを超えています (a record longer than " + count(kMaxRecordBytes) +
                        " bytes)";
            break;
        case RecordFault::OpenQuote:
            // The record ends on the line where its quote opened; the lines after it were read
            // as records of their own.
            row.error = "レコード " + count(number) + " の引用符 (\") が " + count(openQuoteLine) +
                        " 行目で開いたまま閉じていません (record " + count(number) +
                        ": the quote opened on line " + count(openQuoteLine) + " is never closed)";
            break;
        case RecordFault::Wide:
            // Its fields would not line up with the others: the row says so, and keeps them all.
            row.error = "フィールドが " + count(fieldCount) + " 個あり、先頭のレコードの " +
                        count(sheet->width) + " 個より多い (" + count(fieldCount) +
                        " fields, more than the " + count(sheet->width) + " of the first record)";
            break;
        case RecordFault::Undecodable:
            row.error =
                ProblemText(Problem{NotationError::InvalidUtf8, m_source->encoding}, m_frontEnd);
            break;
        case RecordFault::Short:
            row.error = "フィールドが " + count(fieldCount) + " 個しかなく、寸法の " +
                        count(sheet->column + 1) + " 番目のフィールドがありません (" +
                        count(fieldCount) + " fields: no field " + count(sheet->column + 1) +
                        " for the dimension)";
            break;
        case RecordFault::Setting:
            row.error =
                "「" + Escaped(AfterBlanks(line)) + "」: 表のセルは設定になりません。" +
                (m_frontEnd == FrontEnd::Page
                     ? "一般公差は一般公差の欄に書いて下さい (a cell of a sheet is data, not a "
                       "setting: type the general tolerances into their boxes)"
                     : "一般公差は --general-decimal か --general-fraction で与えて下さい (a "
                       "cell of a sheet is data, not a setting: give the general tolerances with "
                       "--general-decimal or --general-fraction)");
            break;
        case RecordFault::DateCell:
            // A spreadsheet takes 7/8 typed into a cell for the 8th of July.
            row.error =
                "寸法のセルが日付です。表計算ソフトが 7/8 などを日付にしたセルは、文字列 ('7/8) "
                "として入力し直して下さい (the dimension cell holds a date: a spreadsheet turns "
                "7/8 and the like into dates; enter the dimension as text, '7/8)";
            break;
        case RecordFault::None:
            break;
    }
    if (fault == RecordFault::None && reading.problem) {
        if (reading.problem->error == NotationError::InvalidUtf8 && m_source != nullptr)
            reading.problem->detail = m_source->encoding;
        row.error = ProblemText(*reading.problem, m_frontEnd);
        m_missingTolerance = MissingTolerance(*reading.problem);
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
            if (const std::string atFault = FaultText(reading); !atFault.empty())
                row.error.append("\n").append(atFault);
        } else if (!reading.note.empty()) {
            row.result.method.append(" (").append(reading.note).append(")");
        }
    }
    // A record without a dimension (an empty cell) has no result to draw.
    if (row.error.empty() && row.kind) WriteDrawing(row, reading.marks, row.drawing);
    return true;
}

}  // namespace tolvane::lists
