#pragma once
// Where tolvane-convert's rows go: one writer interface, a writer for the formats written as
// text (text, csv, tsv, jsonl, each by its row format) and one for the xlsx workbook; and the
// conversion of the lines into a writer, on the reading thread or in blocks on workers.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "lists/batch_rows.h"
#include "lists/block_converter.h"

namespace tolvane::cli {

// Bytes to a file descriptor through one buffer: written when full, and after every row on a
// terminal. A write that fails keeps its errno, and nothing more is written.
class Output {
public:
    explicit Output(int fd);
    Output(const Output&) = delete;
    Output& operator=(const Output&) = delete;

    bool terminal() const { return m_terminal; }
    std::string& buffer() { return m_buffer; }
    void rowDone() {
        if (m_terminal || m_buffer.size() >= kFlushAt) flush();
    }
    // Writes the buffer; false once a write has failed.
    bool flush();
    int error() const { return m_error; }

private:
    static constexpr std::size_t kFlushAt = 64 * 1024;
    int m_fd;
    bool m_terminal;
    int m_error = 0;
    std::string m_buffer;
};

class RowWriter {
public:
    virtual ~RowWriter() = default;
    // The header, before any row: the names of the fields passed through (none for a list) and
    // the place of the dimension field among them.
    virtual void header(const std::vector<std::string>& fieldNames, std::size_t dimensionField) = 0;
    // What goes before the next row, if one comes: the text format's name of a file.
    virtual void heading(std::string heading) = 0;
    virtual void row(const lists::Row& row) = 0;
    // Where rows formatted on the workers go, for a writer that takes them; null otherwise.
    virtual Output* formatted() { return nullptr; }
    // True once the output cannot be written, when reading on is of no use.
    virtual bool failed() const = 0;
    // True when the writer could not hold some row as it was and said so in the row (a
    // workbook cannot hold a NUL).
    virtual bool changedSomeRow() const { return false; }
    // Everything written out; false, with the reason, when it could not be.
    virtual bool close(std::string& error) = 0;
};

// The rows in a format written as text (not xlsx), with a byte-order mark first when `bom`, and
// the fields passed through as `writing` says (on a terminal, their controls as blanks).
std::unique_ptr<RowWriter> TextRows(lists::Format format, bool bom, Arithmetic arithmetic,
                                    lists::WriteOptions writing, Output& out);

// Whether this build writes xlsx workbooks.
bool WritesXlsx();
// The rows in a workbook written at `path`, `sheetRows` rows to a sheet at most; null, with the
// reason, when it cannot be made.
std::unique_ptr<RowWriter> WorkbookRows(const std::string& path, Arithmetic arithmetic,
                                        std::string& error, std::size_t sheetRows = 0);

// Lines converted into rows for a writer: on this thread, or, for a writer that takes formatted
// rows, in blocks on the workers.
class Conversion {
public:
    Conversion(const Options& options, RowWriter& writer);

    // The header, once: later calls do nothing.
    void header(const std::vector<std::string>& fieldNames, std::size_t dimensionField = 0);
    // A new input; the text format names it before its first row.
    void restart(const lists::Source* source, std::string heading);
    // `flags`: what the sheet's reader found wrong with a record as a whole.
    void convert(std::string_view line, bool cut, std::size_t number,
                 lists::RecordFlags flags = {});
    // Writes every row left; true when some row was an error row.
    bool finish();

private:
    RowWriter& m_writer;
    lists::Converter m_converter;
    const bool m_direct;
    lists::BlockConverter m_blocks;
    lists::Row m_row;
    bool m_anyError = false;
    bool m_headerDone = false;
};

}  // namespace tolvane::cli
