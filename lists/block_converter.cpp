/*
 * Lines are gathered into a ring of blocks, converted by worker threads and handed to the write
 * callback in input order. The calling thread fills, submits and writes blocks; workers only take
 * submitted ones and set their done flag under the mutex. Call finish after the last line, since
 * destruction writes nothing.
 */
#include "lists/block_converter.h"

#include <utility>

namespace tolvane::lists {

BlockConverter::BlockConverter(KindChoice kind, GeneralTolerances tolerances, Arithmetic arithmetic,
                               Format format, unsigned threads,
                               std::function<void(std::string_view)> write, WriteOptions writing)
    : m_kind(kind),
      m_options(std::move(tolerances)),
      m_arithmetic(arithmetic),
      m_format(format),
      m_threads(threads == 0 ? 1 : threads),
      m_write(std::move(write)),
      m_writing(writing),
      m_tolerances(m_options),
      m_blocks(kBlocksPerWorker * m_threads) {}

BlockConverter::~BlockConverter() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    // The jthreads, declared last, are joined first, while the mutex and conditions still exist;
    // blocks already submitted are still converted.
    m_work.notify_all();
}

void BlockConverter::restart(const Source* source, std::string_view heading) {
    // A block lies in one input: it starts with one set of tolerances.
    if (!filling().lines.empty()) submit();
    m_tolerances = m_options;
    m_source = source;
    // The workers append rows after the heading. If no line follows, the next restart overwrites
    // it.
    filling().rows = heading;
}

void BlockConverter::convert(std::string_view line, bool cut, std::size_t number,
                             RecordFlags flags) {
    Block& block = filling();
    if (block.lines.empty()) {
        block.tolerances = m_tolerances;
        block.source = m_source;
    }
    // An offset stays valid when the growing text moves, where a view would not.
    block.lines.push_back({block.text.size(), line.size(), cut, number, flags});
    block.text.append(line);
    // The next block starts with what a setting line here leaves.
    Converter::FollowSettings(m_source, line, cut, m_tolerances);
    if (block.lines.size() == kBlockLines || block.text.size() >= kBlockBytes) submit();
}

bool BlockConverter::finish() {
    if (!filling().lines.empty()) submit();
    while (m_written < m_filled) writeOldest();
    return m_anyError;
}

void BlockConverter::submit() {
    if (m_workers.empty()) {
        for (unsigned i = 0; i < m_threads; ++i) m_workers.emplace_back([this] { work(); });
    }
    {
        const std::lock_guard lock(m_mutex);
        ++m_filled;
    }
    // With 3 threads there are 6 slots: once block 5 is submitted with none written, block 6 needs
    // slot 0, so block 0 is waited for and written first.
    m_work.notify_one();
    // The next block to fill takes the oldest one's slot once it is written.
    if (m_filled - m_written == m_blocks.size()) writeOldest();
}

void BlockConverter::writeOldest() {
    Block& block = m_blocks[m_written % m_blocks.size()];
    {
        std::unique_lock lock(m_mutex);
        m_done.wait(lock, [&] { return block.done; });
    }
    m_write(block.rows);
    m_anyError = m_anyError || block.anyError;
    block.text.clear();
    block.lines.clear();
    block.rows.clear();
    block.anyError = false;
    // No lock is needed: no worker touches this slot again until a later submit raises m_filled
    // past it.
    block.done = false;
    ++m_written;
}

void BlockConverter::work() {
    Converter converter(m_kind, m_options, m_arithmetic);
    Row row;
    while (true) {
        Block* block = nullptr;
        {
            std::unique_lock lock(m_mutex);
            m_work.wait(lock, [&] { return m_stop || m_taken < m_filled; });
            // Stopping alone does not end a worker; it leaves once no submitted block remains
            // untaken.
            if (m_taken == m_filled) return;
            block = &m_blocks[m_taken++ % m_blocks.size()];
        }
        converter.restart(block->tolerances);
        converter.setSource(block->source);
        for (const Line& line : block->lines) {
            const std::string_view text(block->text.data() + line.offset, line.length);
            if (!converter.convert(text, line.cut, line.number, row, line.flags)) continue;
            block->anyError = block->anyError || !row.error.empty();
            AppendRow(m_format, row, block->rows, m_writing);
        }
        {
            const std::lock_guard lock(m_mutex);
            block->done = true;
        }
        // Only the calling thread waits here, and it rechecks its own block's flag.
        m_done.notify_one();
    }
}

}  // namespace tolvane::lists
