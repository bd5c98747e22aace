// Where the time of reading a workbook's sheet goes, each step timed alone over the same sheet:
// its part inflated (minizip), inflated and parsed by expat with no handler, the same with
// handlers that do nothing (the calls alone), read row by row by the list library's reader, and
// those rows made into the CSV records that the converter is handed. Medians of RUNS runs, in
// milliseconds, on the processors it is given.
// Usage: tolvane_xlsx_steps BOOK.xlsx [RUNS]
#include <expat.h>
#include <unzip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "lists/sheet_records.h"
#include "lists/xlsx_reader.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace tolvane::lists;

// The piece the reader parses at a time.
constexpr int kPiece = 256 * 1024;

double Median(int runs, const std::function<void()>& step) {
    std::vector<double> ms;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        step();
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

// The first sheet's part, inflated piece by piece into the buffer `place` gives, each piece then
// handed to `take` (0 at the end); its size.
std::size_t Inflate(const char* path, const std::function<char*()>& place,
                    const std::function<void(int)>& take) {
    unzFile zip = unzOpen64(path);
    std::size_t total = 0;
    if (zip == nullptr) return 0;
    if (unzLocateFile(zip, "xl/worksheets/sheet1.xml", 0) == UNZ_OK &&
        unzOpenCurrentFile(zip) == UNZ_OK) {
        int n = 0;
        do {
            n = unzReadCurrentFile(zip, place(), static_cast<unsigned>(kPiece));
            take(std::max(n, 0));
            total += static_cast<std::size_t>(std::max(n, 0));
        } while (n > 0);
        unzCloseCurrentFile(zip);
    }
    unzClose(zip);
    return total;
}

// Inflated into expat's own buffer, as the reader does; `handlers` sets what it calls.
void Parse(const char* path, const std::function<void(XML_Parser)>& handlers) {
    XML_Parser parser = XML_ParserCreate("UTF-8");
    handlers(parser);
    Inflate(
        path, [&] { return static_cast<char*>(XML_GetBuffer(parser, kPiece)); },
        [&](int n) { XML_ParseBuffer(parser, n, n == 0); });
    XML_ParserFree(parser);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s BOOK.xlsx [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());

    std::size_t size = 0;
    std::vector<char> buffer(kPiece);
    const double inflate = Median(runs, [&] {
        size = Inflate(
            argv[1], [&] { return buffer.data(); }, [](int) {});
    });
    const double parse = Median(runs, [&] { Parse(argv[1], [](XML_Parser) {}); });
    const double calls = Median(runs, [&] {
        Parse(argv[1], [](XML_Parser parser) {
            XML_SetElementHandler(
                parser, [](void*, const XML_Char*, const XML_Char**) {},
                [](void*, const XML_Char*) {});
            XML_SetCharacterDataHandler(parser, [](void*, const XML_Char*, int) {});
        });
    });
    std::size_t rows = 0;
    const double read = Median(runs, [&] {
        std::string error;
        const auto sheet = XlsxSheet::Open(bytes, "", error);
        XlsxRow row;
        rows = 0;
        while (sheet && sheet->next(row)) ++rows;
    });
    const double records = Median(runs, [&] {
        std::string error;
        const auto sheet = XlsxSheet::Open(bytes, "", error);
        XlsxRow row;
        std::string record;
        while (sheet && sheet->next(row)) {
            record.clear();
            for (std::size_t c = 0; c < row.cells.size(); ++c) {
                if (c > 0) record.push_back(',');
                AppendField(row.cells[c].text, ',', record);
            }
        }
    });
    std::printf("sheet of %zu rows, %.1f MB of XML, medians of %d runs\n", rows,
                static_cast<double>(size) / 1e6, runs);
    std::printf("inflate (minizip, zlib)                  %7.1f ms\n", inflate);
    std::printf("inflate + expat, no handler              %7.1f ms\n", parse);
    std::printf("inflate + expat, handlers doing nothing  %7.1f ms\n", calls);
    std::printf("the reader's rows (XlsxSheet::next)      %7.1f ms\n", read);
    std::printf("the rows as CSV records, as handed on    %7.1f ms\n", records);
}
