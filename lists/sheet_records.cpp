#include "lists/sheet_records.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cstdint>
#include <cstring>

#include "lists/line_text.h"

namespace tolvane::lists {

bool RecordScanner::ends(std::string_view line) {
    // Only quotes change what a line break means: the scan goes from quote to quote.
    std::size_t at = 0;
    m_openedOnLine = false;
    while (true) {
        const std::size_t quote = line.find('"', at);
        if (m_state == State::Quoted) {
            if (quote == std::string_view::npos) return false;  // the field goes on
            if (quote + 1 < line.size() && line[quote + 1] == '"') {
                at = quote + 2;  // a doubled quote inside the field
                continue;
            }
            m_state = State::Unquoted;  // the closing quote; text after it is kept
            at = quote + 1;
            continue;
        }
        if (quote == std::string_view::npos) break;
        // A quote opens a quoted field only where the field starts.
        const bool fieldStart =
            quote == 0 ? m_state == State::FieldStart : line[quote - 1] == m_separator;
        if (fieldStart) {
            m_state = State::Quoted;
            m_openedOnLine = true;
        }
        at = quote + 1;
    }
    m_state = State::FieldStart;
    return true;
}

// The next line: one given back, else the reader's.
bool RecordReader::take(std::string_view& line, bool& cut, std::string_view& end) {
    if (!m_back.empty()) {
        m_taken = std::move(m_back.front());
        m_back.pop_front();
        line = m_taken.text;
        cut = m_taken.cut;
        end = m_taken.end;
    } else if (m_lines.next(line, cut)) {
        end = m_lines.lineEnd();
    } else {
        return false;
    }
    ++m_lineNumber;
    if (m_separator == 0) {
        m_separator = SeparatorOf(line);
        m_scanner = RecordScanner(m_separator);
    }
    return true;
}

// The lines joined from part `from` on are read again, before the reader's.
void RecordReader::giveBack(std::size_t from) {
    for (std::size_t i = m_parts.size(); i-- > from;) {
        const std::size_t begin = i == 0 ? 0 : m_parts[i - 1].end + m_parts[i - 1].ending.size();
        m_back.push_front(Line{m_joined.substr(begin, m_parts[i].end - begin), m_parts[i].ending,
                               m_parts[i].cut});
    }
    m_lineNumber -= m_parts.size() - from;
    m_joined.resize(m_parts[from - 1].end);
    m_parts.resize(from);
}

bool RecordReader::next(std::string_view& record, bool& cut) {
    m_joined.clear();
    m_parts.clear();
    m_openQuoteLine = 0;
    std::size_t opened = 0;  // the part where the quote left open opened
    std::string_view line;
    std::string_view ending;
    bool lineCut = false;
    while (take(line, lineCut, ending)) {
        // A line cut inside quotes is read again as a record of its own.
        const bool ends = !lineCut && m_scanner.ends(line);
        if (m_joined.empty() && (ends || lineCut)) {
            record = line;  // a record of one line, the usual
            cut = lineCut;
            return true;
        }
        if (!ends && !lineCut && m_scanner.openedOnLine()) opened = m_parts.size();
        m_joined.append(line);
        m_parts.push_back({m_joined.size(), ending, lineCut});
        m_joined.append(ending);
        if (ends) {
            m_joined.resize(m_parts.back().end);  // the record's own end
            record = m_joined;
            cut = false;
            return true;
        }
        if (lineCut || m_joined.size() > m_most) break;
    }
    if (m_joined.empty()) return false;
    // A quote not closed: the record ends with the line where it opened, and the lines after
    // that one are read again.
    m_scanner = RecordScanner(m_separator);
    m_openQuoteLine = m_lineNumber - (m_parts.size() - 1 - opened);
    if (opened + 1 < m_parts.size()) giveBack(opened + 1);
    m_joined.resize(m_parts.back().end);
    record = m_joined;
    cut = false;
    return true;
}

char SeparatorOf(std::string_view firstLine) {
    std::size_t tabs = 0;
    std::size_t commas = 0;
    bool quoted = false;
    for (const char c : firstLine) {
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        tabs += c == '\t' ? 1 : 0;
        commas += c == ',' ? 1 : 0;
    }
    return tabs > commas ? '\t' : ',';
}

std::optional<std::size_t> FindField(std::string_view name,
                                     const std::vector<std::string>& header) {
    const auto trimmed = [](std::string_view text) { return BeforeBlanks(AfterBlanks(text)); };
    for (std::size_t i = 0; i < header.size(); ++i)
        if (trimmed(header[i]) == trimmed(name)) return i;
    return std::nullopt;
}

std::optional<std::size_t> ColumnLetters(std::string_view letters) {
    constexpr std::size_t kLastColumn = 16384;  // XFD
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    std::size_t column = 0;
    for (char c : letters) {
        if (c < 'A' || c > 'Z') return std::nullopt;
        column = column * 26 + static_cast<std::size_t>(c - 'A' + 1);
    }
    if (column > kLastColumn) return std::nullopt;
    return column - 1;
}

ReadingAdvice SheetReadingAdvice(char separator, std::string_view encoding) {
    const std::string read =
        std::string(separator == '\t' ? "TSV" : "CSV") + ", " + std::string(encoding);
    const std::string format = separator == '\t' ? "csv" : "tsv";
    std::string others;
    for (const std::string_view word : {"utf-8", "cp932", "utf-16"}) {
        // "UTF-16LE" and "UTF-16BE" are both what utf-16 reads.
        std::string name(encoding.substr(0, word.size()));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == word) continue;
        others += (others.empty() ? "" : ", ") + std::string(word);
    }
    return {read + " として読みました。--input-format " + format + " か --encoding " + others +
                " で読めるかもしれません",
            "read as " + read + "; try --input-format " + format + " or --encoding " + others};
}

namespace {

// The separators and quotes of a record, the only bytes where a field's text stops: found eight
// bytes at a time, as LineEnd finds line ends, from any place on.
class Stops {
public:
    Stops(std::string_view record, char separator)
        : m_record(record),
          m_separator(separator),
          m_separators(kEachByte * static_cast<unsigned char>(separator)) {}

    // The place of the first separator or quote from `from` on; the record's size when none.
    std::size_t next(std::size_t from) const {
        const std::size_t size = m_record.size();
        const char* data = m_record.data();
        if (std::endian::native != std::endian::little || size < 8) {
            while (from < size && data[from] != m_separator && data[from] != '"') ++from;
            return from;
        }
        for (; from + 8 <= size; from += 8)
            if (const std::uint64_t m = marks(Load(data + from)); m != 0) return from + At(m);
        if (from >= size) return size;
        // The last bytes, as the top of the record's last eight: only their own marks count,
        // and a false mark lies only above a true one.
        const std::size_t left = size - from;
        const std::uint64_t m = marks(Load(data + size - 8) >> (8 * (8 - left))) &
                                ((std::uint64_t{1} << (8 * left)) - 1);
        return m != 0 ? from + At(m) : size;
    }

private:
    static std::uint64_t Load(const char* at) {
        std::uint64_t word = 0;
        std::memcpy(&word, at, 8);
        return word;
    }
    static std::size_t At(std::uint64_t marks) {
        return static_cast<std::size_t>(std::countr_zero(marks)) / 8;
    }
    std::uint64_t marks(std::uint64_t word) const {
        return ZeroBytes(word ^ m_separators) | ZeroBytes(word ^ (kEachByte * '"'));
    }

    std::string_view m_record;
    char m_separator;
    std::uint64_t m_separators;
};

}  // namespace

FieldForms SplitRecord(std::string_view record, char separator, std::vector<std::string>& fields) {
    const Stops stops(record, separator);
    const std::size_t size = record.size();
    // The first separator from `from` on: the quotes before it are text.
    const auto separatorFrom = [&](std::size_t from, bool& quote) {
        std::size_t stop = stops.next(from);
        for (; stop < size && record[stop] == '"'; stop = stops.next(stop + 1)) quote = true;
        return stop;
    };
    // Field by field; the strings of the fields before are used again, with their room.
    FieldForms forms{separator};
    std::size_t count = 0;
    std::size_t at = 0;
    while (true) {
        if (count == fields.size()) fields.emplace_back();
        std::string& field = fields[count++];
        bool quote = false;
        if (at < size && record[at] == '"') {
            // In quotes: the text up to each quote goes over whole; a doubled quote is one, a
            // quote alone closes them (none: the field runs to the end).
            field.clear();
            ++at;
            bool holdsSeparator = false;
            while (true) {
                std::size_t stop = stops.next(at);
                for (; stop < size && record[stop] != '"'; stop = stops.next(stop + 1))
                    holdsSeparator = true;
                field.append(record.substr(at, stop - at));
                at = stop + 1;
                if (stop == size || at == size || record[at] != '"') break;
                field.push_back('"');
                quote = true;
                ++at;
            }
            at = std::min(at, size);
            // As spreadsheets read it, text after the closing quote is kept.
            const std::size_t end = separatorFrom(at, quote);
            if (end > at) field.append(record.substr(at, end - at));
            if (holdsSeparator && !quote && count <= 64)
                forms.quoted |= std::uint64_t{1} << (count - 1);
            at = end;
        } else {
            // A quote inside a field that does not start with one is a quote; a field without
            // one is plain.
            const std::size_t end = separatorFrom(at, quote);
            field.clear();
            field.append(record.substr(at, end - at));
            if (!quote && count <= 64) forms.plain |= std::uint64_t{1} << (count - 1);
            at = end;
        }
        if (at == size) break;
        ++at;  // the separator
    }
    fields.resize(count);
    return forms;
}

bool NeedsQuotes(std::string_view field, char separator) {
    // Letters and digits lie above every character that needs quotes with the usual separators:
    // one comparison passes them.
    const auto bound =
        std::max(static_cast<unsigned char>(separator), static_cast<unsigned char>('"'));
    for (const char c : field) {
        if (static_cast<unsigned char>(c) > bound) continue;
        if (c == separator || c == '"' || c == '\n' || c == '\r') return true;
    }
    return false;
}

void AppendField(std::string_view field, char separator, std::string& out) {
    if (!NeedsQuotes(field, separator)) {
        out.append(field);
        return;
    }
    const std::size_t start = out.size();
    out.resize(start + 2 * field.size() + 2);
    const char* end = WriteQuotedField(field, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char* WriteQuotedField(std::string_view field, char* at) {
    *at++ = '"';
    for (const char c : field) {
        if (c == '"') *at++ = '"';
        *at++ = c;
    }
    *at++ = '"';
    return at;
}

}  // namespace tolvane::lists
