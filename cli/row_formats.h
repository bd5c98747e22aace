#pragma once
// The batch converter's output formats: an aligned line for a terminal, CSV (RFC 4180), TSV and
// JSON Lines. Each appends to a buffer that the caller writes out.

#include <string>

#include "cli/batch_rows.h"

namespace tolvane::batch {

enum class Format { Text, Csv, Tsv, Jsonl };

// What comes before the first row: the column names of CSV and TSV, nothing for the others.
// Exact rows have one column more, window_differs.
void AppendHeader(Format format, bool exact, std::string& out);

// A row with `windowDiffers` writes it: a JSON boolean, the last CSV or TSV column ("true" or
// "false"), the mark "≠窓" at the end of a text line where it is true.
void AppendRow(Format format, const Row& row, std::string& out);

// A panel's values as a drawing writes them, as the text format shows them: "31.24 ±0.51",
// "31.24 +0.25 -1.27", "MAX 31.24", limits as a range "31.12 ~ 31.49"; a fraction result with
// its limits below "又は" gives both.
std::string DrawingText(const std::array<std::string, kFieldCount>& panel);

}  // namespace tolvane::batch
