// The .xlsx reader on any bytes, and on workbooks made from the bytes. With the first byte even,
// the rest are read as a workbook as they stand: whatever they are, reading ends without a
// fault. With it odd, the rest are cells (0x01 ends a cell, 0x02 a row) of a sheet written as
// inline strings and numbers into a workbook zipped by minizip: every row must come back once,
// in order, with the same cells.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/checks.h"
#include "lists/xlsx_reader.h"

using namespace tolvane::lists;
using namespace tolvane::fuzz;

namespace {

using Rows = std::vector<std::vector<std::string>>;

// What an XML text may hold of the bytes: a cell keeps its printable ASCII and its valid
// multi-byte characters as the test writes them, so each byte is mapped to one of a few.
std::string CellText(std::string_view bytes) {
    static const char* const kPieces[] = {"1",  ".",  "2", "/", " ", "3", "<", "&",
                                          "\"", "寸", "±", "a", "0", "-", "'", "Ø"};
    std::string out;
    for (char c : bytes) out += kPieces[static_cast<unsigned char>(c) % 16];
    return out;
}

std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '<') {
            out += "&lt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '"') {
            out += "&quot;";
        } else {
            out += c;
        }
    }
    return out;
}

// The column letters of a 0-based column.
std::string Letters(std::size_t column) {
    std::string out;
    for (++column; column > 0; column = (column - 1) / 26)
        out.insert(out.begin(), static_cast<char>('A' + (column - 1) % 26));
    return out;
}

std::string Book(const Rows& rows) {
    std::string sheet =
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::string n = std::to_string(r + 1);
        sheet += "<row r=\"" + n + "\">";
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            sheet += "<c r=\"" + Letters(c) + n +
                     "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + Escaped(rows[r][c]) +
                     "</t></is></c>";
        sheet += "</row>";
    }
    sheet += "</sheetData></worksheet>";
    const std::pair<const char*, std::string> parts[] = {
        {"xl/workbook.xml",
         "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/"
         "relationships\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets>"
         "</workbook>"},
        {"xl/_rels/workbook.xml.rels",
         "<Relationships><Relationship Id=\"rId1\" Target=\"worksheets/sheet1.xml\"/>"
         "</Relationships>"},
        {"xl/worksheets/sheet1.xml", sheet},
    };
    // One process reads one input at a time: one name for it, in the system's folder for them.
    static const std::string path =
        (std::filesystem::temp_directory_path() /
         ("tolvane-fuzz-xlsx-" + std::to_string(reinterpret_cast<std::uintptr_t>(&path)) + ".xlsx"))
            .string();
    zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
    Require(zip != nullptr, "a workbook can be zipped");
    for (const auto& [name, text] : parts) {
        zipOpenNewFileInZip(zip, name, nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                            Z_BEST_SPEED);
        zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size()));
        zipCloseFileInZip(zip);
    }
    zipClose(zip, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::remove(path.c_str());
    return bytes;
}

void ReadAnyBytes(std::string_view bytes) {
    std::string error;
    const auto book = XlsxSheet::Open(bytes, {}, error);
    Require(book != nullptr || !error.empty(), "a workbook refused says why");
    if (!book) return;
    XlsxRow row;
    std::size_t last = 0;
    while (book->next(row)) {
        Require(row.number > last, "rows come in the order of their numbers");
        last = row.number;
    }
}

void RoundTrip(std::string_view bytes) {
    Rows rows(1);
    std::size_t start = 0;
    for (std::size_t i = 0; i <= bytes.size(); ++i) {
        if (i < bytes.size() && bytes[i] != '\x01' && bytes[i] != '\x02') continue;
        rows.back().push_back(CellText(bytes.substr(start, i - start)));
        if (i < bytes.size() && bytes[i] == '\x02') rows.emplace_back();
        start = i + 1;
    }
    std::string error;
    const std::string book = Book(rows);
    const auto sheet = XlsxSheet::Open(book, {}, error);
    Require(sheet != nullptr, "a workbook made of cells opens", error);
    XlsxRow row;
    std::size_t r = 0;
    for (; sheet->next(row); ++r) {
        // A row of empty cells holds nothing and is not given; skip those made so.
        while (r < rows.size() &&
               std::all_of(rows[r].begin(), rows[r].end(), [](auto& c) { return c.empty(); }))
            ++r;
        Require(r < rows.size(), "no row comes that was not written");
        Require(row.number == r + 1, "a row keeps its number");
        std::vector<std::string> cells;
        for (const XlsxCell& c : row.cells) cells.push_back(c.text);
        std::vector<std::string> want = rows[r];
        while (!want.empty() && want.back().empty()) want.pop_back();
        Require(cells == want, "a row's cells come back as written");
    }
    Require(sheet->error().empty(), "a well-formed sheet reads to its end", sheet->error());
    while (r < rows.size() &&
           std::all_of(rows[r].begin(), rows[r].end(), [](auto& c) { return c.empty(); }))
        ++r;
    Require(r == rows.size(), "every row written comes back");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] % 2 == 0) {
        ReadAnyBytes(bytes);
    } else if (size < 4096) {
        RoundTrip(bytes);
    }
    return 0;
}
