/*
 * Turns input lines into rows and sends them to a writer that formats them into one output buffer.
 * A conversion either converts on the calling thread and hands each row to the writer, or passes
 * the lines to block workers, whose formatted text goes straight into the writer's buffer. The
 * path is chosen once, at construction. Callers need finish() to bring out the last rows, and then
 * close() on the writer to flush what the buffer still holds.
 */
#include "cli/row_writers.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "lists/row_formats.h"
#include "lists/system_io.h"

namespace tolvane::cli {

using namespace tolvane::lists;

namespace {

constexpr unsigned kMostWorkers = 4;

// The workers that convert blocks of lines: one for each core the program may run on, four at
// most, as reading the lines and writing the rows stay on one thread.
unsigned WorkerThreads() {
    return std::min(system::ProcessorCount(), kMostWorkers);
}

class FormattedRows final : public RowWriter {
public:
    FormattedRows(Format format, bool bom, Arithmetic arithmetic, WriteOptions writing, Output& out)
        : m_format(format),
          m_bom(bom),
          m_exact(arithmetic == Arithmetic::Exact),
          m_writing{writing.rawFields, out.terminal()},
          m_out(out) {}

    void header(const std::vector<std::string>& fieldNames, std::size_t) override {
        if (m_bom) m_out.buffer().append("\xEF\xBB\xBF");
        AppendHeader(m_format, fieldNames, m_exact, m_out.buffer());
        m_out.rowDone();
    }
    void heading(std::string heading) override { m_heading = std::move(heading); }
    void row(const Row& row) override {
        // The heading waits for a row, so an input that yields none leaves no heading; a later
        // heading replaces one still waiting.
        if (!m_heading.empty()) {
            m_out.buffer().append(m_heading);
            m_heading.clear();
        }
        AppendRow(m_format, row, m_out.buffer(), m_writing);
        m_out.rowDone();
    }
    Output* formatted() override { return &m_out; }
    bool failed() const override { return m_out.error() != 0; }
    bool close(std::string& error) override {
        if (m_out.flush()) return true;
        error = std::strerror(m_out.error());
        return false;
    }

private:
    const Format m_format;
    const bool m_bom;
    const bool m_exact;
    const WriteOptions m_writing;
    Output& m_out;
    std::string m_heading;
};

}  // namespace

Output::Output(int fd) : m_fd(fd), m_terminal(system::IsTerminal(fd)) {
    // A row is added while the buffer holds at most 65535 bytes, so one of up to 4096 bytes fits
    // without a new allocation.
    m_buffer.reserve(kFlushAt + 4096);
}

bool Output::flush() {
    std::size_t at = 0;
    while (m_error == 0 && at < m_buffer.size()) {
        const long long n = system::WriteSome(m_fd, m_buffer.data() + at, m_buffer.size() - at);
        if (n < 0 && errno == EINTR) continue;
        // A write of 0 bytes sets no errno, so EIO stands for it; otherwise the loop would repeat
        // without end.
        if (n <= 0) m_error = n < 0 ? errno : EIO;
        at += n > 0 ? static_cast<std::size_t>(n) : 0;
    }
    // Cleared after a failure too: unwritten bytes are dropped, and later rows cannot pile up in
    // memory.
    m_buffer.clear();
    return m_error == 0;
}

std::unique_ptr<RowWriter> TextRows(Format format, bool bom, Arithmetic arithmetic,
                                    WriteOptions writing, Output& out) {
    return std::make_unique<FormattedRows>(format, bom, arithmetic, writing, out);
}

Conversion::Conversion(const Options& options, RowWriter& writer)
    : m_writer(writer),
      m_converter(options.kind, options.tolerances, options.arithmetic),
      // On one processor a worker would only take turns with this thread, and each line would
      // be copied into its block: the rows are converted here, as they are for a terminal,
      // which shows each row at once.
      m_direct(writer.formatted() == nullptr || writer.formatted()->terminal() ||
               WorkerThreads() == 1),
      m_blocks(
          options.kind, options.tolerances, options.arithmetic, options.format, WorkerThreads(),
          [this](std::string_view rows) {
              // The blocks get lines only when m_direct is false, and that needs a non-null
              // formatted().
              Output& out = *m_writer.formatted();
              out.buffer().append(rows);
              out.rowDone();
          },
          options.writing) {}

void Conversion::header(const std::vector<std::string>& fieldNames, std::size_t dimensionField) {
    if (m_headerDone) return;
    m_headerDone = true;
    m_writer.header(fieldNames, dimensionField);
}

void Conversion::restart(const Source* source, std::string heading) {
    if (m_direct) {
        m_converter.restart();
        m_converter.setSource(source);
        m_writer.heading(std::move(heading));
    } else {
        m_blocks.restart(source, heading);
    }
}

void Conversion::convert(std::string_view line, bool cut, std::size_t number, RecordFlags flags) {
    if (!m_direct) {
        m_blocks.convert(line, cut, number, flags);
        return;
    }
    // False means that this line gives no row, so nothing in m_row may be used.
    if (!m_converter.convert(line, cut, number, m_row, flags)) return;
    m_anyError = m_anyError || !m_row.error.empty();
    m_writer.row(m_row);
}

bool Conversion::finish() {
    // m_blocks.finish() stands first so that || cannot skip it: it must run even when an error row
    // is already known.
    return m_blocks.finish() || m_anyError || m_writer.changedSomeRow();
}

}  // namespace tolvane::cli
