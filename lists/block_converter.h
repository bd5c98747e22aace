#pragma once
// Lines converted in blocks on worker threads, each thread with a Converter of its own; the rows
// come out in input order. A fixed number of blocks of a fixed size is in
// flight at most, so memory stays the same whatever the length of the input.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "lists/batch_rows.h"
#include "lists/row_formats.h"

namespace tolvane::lists {

class BlockConverter {
public:
    // `write` gets the rows of each block in input order, on the thread that calls `convert`,
    // `restart` and `finish`. The workers start with the first block.
    BlockConverter(KindChoice kind, GeneralTolerances tolerances, Arithmetic arithmetic,
                   Format format, unsigned threads,
                   std::function<void(std::string_view rows)> write, WriteOptions writing = {});
    ~BlockConverter();
    BlockConverter(const BlockConverter&) = delete;
    BlockConverter& operator=(const BlockConverter&) = delete;

    // A new input starts with the options' tolerances again, as Converter::restart; its rows
    // come after `heading`, which goes out only when the input gives a row.
    void restart(const Source* source = nullptr, std::string_view heading = {});

    // One line, as Converter::convert takes it; its row is written later.
    void convert(std::string_view line, bool cut, std::size_t number, RecordFlags flags = {});

    // Converts the lines left and writes every row; true when some row was an error row.
    bool finish();

    // The most lines and bytes of lines that a block holds, and the blocks in flight for each
    // worker: one it converts, one waiting for it.
    static constexpr std::size_t kBlockLines = 128;
    static constexpr std::size_t kBlockBytes = 16 * 1024;
    static constexpr std::size_t kBlocksPerWorker = 2;

private:
    struct Line {
        std::size_t offset;  // in the block's text
        std::size_t length;
        bool cut;
        std::size_t number;
        RecordFlags flags;
    };
    struct Block {
        GeneralTolerances tolerances;  // in effect before its first line
        const Source* source = nullptr;
        std::string text;  // its lines one after the other
        std::vector<Line> lines;
        std::string rows;
        bool anyError = false;
        bool done = false;
    };

    Block& filling() { return m_blocks[m_filled % m_blocks.size()]; }
    void submit();
    void writeOldest();
    void work();

    const KindChoice m_kind;
    const GeneralTolerances m_options;
    const Arithmetic m_arithmetic;
    const Format m_format;
    const unsigned m_threads;
    const std::function<void(std::string_view)> m_write;
    const WriteOptions m_writing;
    GeneralTolerances m_tolerances;  // what the lines given so far left
    const Source* m_source = nullptr;

    // Blocks by their sequence number, each in slot number % size: [m_written, m_filled) are
    // in flight, [m_written, m_taken) taken by a worker; m_filled is being filled.
    std::vector<Block> m_blocks;
    std::size_t m_written = 0;
    std::size_t m_taken = 0;
    std::size_t m_filled = 0;
    bool m_anyError = false;

    std::mutex m_mutex;
    std::condition_variable m_work;  // a block to take, or the end
    std::condition_variable m_done;  // a block converted
    bool m_stop = false;
    std::vector<std::jthread> m_workers;
};

}  // namespace tolvane::lists
