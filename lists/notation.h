#pragma once
// The drawing notation of the batch converter: one line says one dimension as a drawing writes
// it, and is read into the inputs that a user would give the decimal or the fraction window.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lists/front_end.h"
#include "rules/converter_inputs.h"

namespace tolvane::lists {

enum class KindChoice { Auto, Decimal, Fraction };
enum class Kind { Decimal, Fraction };
enum class Case { General, Specified, MaxMin, Limits };

// The title block's general tolerances, each as written; an empty text is not given.
struct GeneralTolerances {
    std::array<std::string, 4> decimal;  // for dimensions written with 1 to 4 decimals
    std::string fraction;
};

// The longest line read, in characters.
inline constexpr std::size_t kMaxLineCharacters = 1000;
// The longest line kept, in bytes: the longest line in four-byte characters, and one byte more
// that tells a longer line, which is cut and gets the error row of a line too long.
inline constexpr std::size_t kKeptLineBytes = 4 * kMaxLineCharacters + 1;

enum class NotationError {
    LineTooLong,
    InvalidUtf8,  // detail: the encoding the input was read in, if not the arguments
    NulByte,
    ExpectedDimension,     // detail: the word found first
    ExpectedValueAfter,    // detail: the sign without its tolerance
    ExpectedLimitAfter,    // detail: the dash or tilde without a second limit
    ExpectedTolerance,     // detail: the word found after the dimension
    ExpectedMinusOrEnd,    // detail: the word found after the plus tolerance
    ExpectedEnd,           // detail: the word found after a whole dimension
    UnknownSetting,        // detail: the @ word
    BadDecimalTable,       // detail: what was found instead of .x=T,.xx=T,...
    BadDecimalTolerance,   // detail: the item whose tolerance the rules refuse, ".xx=abc"
    BadFractionTolerance,  // detail: what was found instead of one fraction
    NoDecimalTable,
    NoDecimalPoint,
    NoSlotForDecimals,  // detail: the number of decimals written
    SlotNotGiven,       // detail: the slot, ".xx"
    NoFractionTolerance,
    // detail: the value; forms: its first character that no number holds and that character's
    // place in it (characters from 1), neither when the value stops short of a number
    BadNumber,
    // detail: the two values as written; forms: the limits as read, the dimension with a minus
    // tolerance, the limits it gives (or ""), the mixed number (or "")
    FarDashedValues,
    // detail: the dimension; forms: the tolerance that takes it below zero, the limits a minus
    // tolerance may have meant (or "")
    LowerBelowZero,
    NoExactDecimal,  // detail: the fraction without an exact decimal value
};

struct Problem {
    NotationError error;
    std::string detail;
    std::vector<std::string> forms = {};  // the further texts that some problems name
};

// The problem as the row says it, in Japanese and English, to the front end's user.
std::string ProblemText(const Problem& problem, FrontEnd frontEnd = FrontEnd::Converter);

// The drawing's own marks around a dimension, each as the line writes it (in half-width forms):
// a count and a diameter or radius mark before it ("4X Ø", "R", "("), a closing parenthesis and
// a word such as TYP after it (")", "TYP"). Inch marks are read and dropped.
struct DrawingMarks {
    std::string prefix;
    std::string suffix;
    bool blankAfterPrefix = false;   // "4X .201": a blank stands between the marks and the value
    bool blankBeforeSuffix = false;  // "1.23 ±0.02 TYP"
};

// What one line says. Inputs is ConverterInputs, or ConverterInputView for a reading whose
// inputs view the line and the notation's own room.
template <typename Inputs>
struct BasicReading {
    bool row = false;  // false for a blank line, a comment and a setting line
    std::optional<Kind> kind;
    std::optional<Case> caseOf;
    // The inputs of the kind's window, when the line goes to the rules.
    std::optional<Inputs> inputs;
    std::optional<Problem> problem;
    DrawingMarks marks;
    // What the row's method adds: a fraction dimension converted by the decimal rules with its
    // exact decimal value, "7/8 = .875"; empty otherwise.
    std::string note;
};
using Reading = BasicReading<ConverterInputs>;
using LineReading = BasicReading<ConverterInputView>;

// Reads one line (without its line end; `cut` when the line was longer than what was kept of
// it). A setting line changes `tolerances` from that line on.
Reading ReadLine(std::string_view line, bool cut, KindChoice kind, GeneralTolerances& tolerances);
// The same with inputs that view the line, or texts the notation made of it on this thread
// ("1-3/8" as "11/8"): valid while the line is and until the thread reads its next line. The
// batch converter reads every line so, its texts copied nowhere on their way to the rules.
LineReading ReadLineViews(std::string_view line, bool cut, KindChoice kind,
                          GeneralTolerances& tolerances);

// What a line does to the tolerances alone, as ReadLine does it: a setting line changes them,
// any other line leaves them. Quick for a line that does not start with "@".
void FollowSettings(std::string_view line, bool cut, GeneralTolerances& tolerances);

// What a row adds after the message of the rules that refused a reading's inputs: the text of
// the line at fault, in Japanese and English. A value that is no number names its character and
// its position; a decimal value in a line of fractions names the fraction beside it. Empty when
// no text of the line is at fault (a zero, a tolerance too fine).
std::string FaultText(const Reading& reading);
std::string FaultText(const LineReading& reading);

// The general-tolerance table ".x=T,.xx=T,.xxx=T,.xxxx=T" (any subset, blanks around the items
// allowed) and the fraction general tolerance, as given on a setting line or an option. Each
// tolerance must be one that the window's Execute takes in its general-tolerance box. On success
// the whole table, or the fraction tolerance, is replaced; on a problem nothing changes.
std::optional<Problem> ReadDecimalTable(std::string_view text, GeneralTolerances& tolerances);
std::optional<Problem> ReadFractionTolerance(std::string_view text, GeneralTolerances& tolerances);

}  // namespace tolvane::lists
