#pragma once
// tolvane-convert's command line read into a value: what to read, how to convert and where to
// write, or the usage error that says what is wrong with it.

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lists/batch_rows.h"
#include "lists/row_formats.h"
#include "lists/text_decoding.h"
#include "rules/arithmetic.h"

namespace tolvane::cli {

inline constexpr std::string_view kProgram = "tolvane-convert";

struct Options {
    enum class Action { Convert, Help, Version };
    Action action = Action::Convert;
    lists::Format format = lists::Format::Text;
    lists::KindChoice kind = lists::KindChoice::Auto;
    lists::GeneralTolerances tolerances;
    bool bom = false;
    Arithmetic arithmetic = Arithmetic::Single;
    lists::Encoding encoding = lists::Encoding::Auto;
    // The dimension field of a sheet: its number (1-based) or its header's name.
    std::size_t columnNumber = 0;
    std::string columnName;  // a header's name, or a column's letters (B) that no header has
    bool header = false;     // --header: the first record names the fields, with a number too
    std::string sheetName;   // --sheet: a workbook's sheet by its name or number; the first
    char separator = 0;      // --input-format: ',' or '\t'; 0 by each file's extension
    std::string output;      // -o FILE; standard output when empty or "-"
    std::vector<std::string> inputs;
    std::vector<std::string> dimensions;
    lists::WriteOptions writing;  // --raw-fields; whether the rows go to a terminal is the writer's

    bool sheet() const { return columnNumber > 0 || !columnName.empty(); }
    bool toStandardOutput() const { return output.empty() || output == "-"; }
};

// What is wrong with a command line, in both languages, without the program's name.
struct UsageError {
    std::string message;
};

// The arguments after the program's name. `writesXlsx`: whether this build can write a workbook.
std::variant<Options, UsageError> ReadOptions(std::span<const std::string> args,
                                              bool writesXlsx = true);

}  // namespace tolvane::cli
