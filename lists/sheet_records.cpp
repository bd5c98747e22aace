#include "lists/sheet_records.h"

#include <algorithm>

namespace tolvane::lists {

bool RecordScanner::ends(std::string_view line) {
    // Only quotes change what a line break means: the scan goes from quote to quote.
    std::size_t at = 0;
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
        if (fieldStart) m_state = State::Quoted;
        at = quote + 1;
    }
    m_state = State::FieldStart;
    return true;
}

bool RecordReader::next(std::string_view& record, bool& cut) {
    m_joined.clear();
    bool lastCr = false;  // the last line joined ended in CR LF
    std::string_view line;
    bool lineCut = false;
    while (m_lines.next(line, lineCut)) {
        const bool ends = !lineCut && m_scanner.ends(line);
        if (m_joined.empty() && ends) {
            record = line;  // a record of one line, the usual
            cut = false;
            return true;
        }
        m_joined.append(line);
        lastCr = m_lines.endedInCr();
        m_joined.append(lastCr ? "\r\n" : "\n");
        cut = lineCut || m_joined.size() > m_most;
        if (ends || cut) {
            m_joined.resize(m_joined.size() - (lastCr ? 2 : 1));  // the record's own end
            // A record too long ends where it was cut; the next line starts a new one.
            if (cut) m_scanner = RecordScanner(m_separator);
            record = m_joined;
            return true;
        }
    }
    if (m_joined.empty()) return false;
    m_joined.resize(m_joined.size() - (lastCr ? 2 : 1));
    record = m_joined;
    cut = false;
    return true;
}

namespace {

// Where the run from `from` ends: at the next `stop`, or at the end. A plain loop: the fields of
// a sheet are short, and a call to memchr costs more than it saves there.
std::size_t RunEnd(std::string_view record, std::size_t from, char stop) {
    while (from < record.size() && record[from] != stop) ++from;
    return from;
}

}  // namespace

void SplitRecord(std::string_view record, char separator, std::vector<std::string>& fields) {
    // The strings of the fields before are used again, with their room.
    std::size_t count = 0;
    const auto next = [&]() {
        if (count == fields.size()) fields.emplace_back();
        fields[count].clear();
        ++count;
    };
    next();
    bool quoted = false;     // inside a field's quotes
    bool fieldStart = true;  // nothing of this field read yet
    bool quoteSeen = false;  // a quote inside the quotes: the end, or the first of two
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        std::string& field = fields[count - 1];
        if (quoted) {
            if (quoteSeen) {
                quoteSeen = false;
                if (c == '"') {
                    field.push_back('"');
                    continue;
                }
                quoted = false;  // the closing quote; c is read as outside the quotes
            } else if (c == '"') {
                quoteSeen = true;
                continue;
            } else {
                // The quoted text up to the next quote goes over whole.
                const std::size_t end = RunEnd(record, i, '"');
                field.append(record.substr(i, end - i));
                i = end - 1;
                continue;
            }
        }
        if (c == separator) {
            next();
            fieldStart = true;
            continue;
        }
        if (c == '"' && fieldStart) {
            quoted = true;
            fieldStart = false;
            continue;
        }
        fieldStart = false;
        // Runs of plain characters go over whole.
        const std::size_t end = RunEnd(record, i, separator);
        field.append(record.substr(i, end - i));
        i = end - 1;
    }
    fields.resize(count);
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
