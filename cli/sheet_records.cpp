/*
 * Reads and writes delimited records in which quoted fields may contain separators and line
 * breaks. The scanner keeps only a state from line to line, so the caller gathers the record's
 * lines and passes the whole text, breaks included, to the splitter. Both treat quotes alike: a
 * quote opens a quoted field only as its first character. The field writer adds the quotes that
 * the splitter takes off again.
 */
#include "cli/sheet_records.h"

#include <algorithm>

namespace tolvane::batch {

bool RecordScanner::ends(std::string_view line) {
    // With a comma as separator, the line a,"b ends in Quoted and gives false; the next line c"
    // starts there, ends in QuoteInQuoted and gives true.
    for (const char c : line) {
        switch (m_state) {
            case State::FieldStart:
                m_state = c == '"' ? State::Quoted
                          : c == m_separator ? State::FieldStart
                                             : State::Unquoted;
                break;
            case State::Unquoted:
                if (c == m_separator) m_state = State::FieldStart;
                break;
            case State::Quoted:
                if (c == '"') m_state = State::QuoteInQuoted;
                break;
            case State::QuoteInQuoted:
                m_state = c == '"' ? State::Quoted
                          : c == m_separator ? State::FieldStart
                                             : State::Unquoted;
                break;
        }
    }
    if (m_state == State::Quoted) return false;
    // Without this the next record would start in the state this one ended in.
    m_state = State::FieldStart;
    return true;
}

// The record "a""b"c,d gives the fields a"bc and d; an empty record gives one empty field.
void SplitRecord(std::string_view record, char separator, std::vector<std::string>& fields) {
    fields.clear();
    fields.emplace_back();
    bool quoted = false;       // inside a field's quotes
    bool fieldStart = true;    // nothing of this field read yet
    bool quoteSeen = false;    // a quote inside the quotes: the end, or the first of two
    for (std::size_t i = 0; i < record.size(); ++i) {
        const char c = record[i];
        std::string& field = fields.back();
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
                field.push_back(c);
                continue;
            }
        }
        if (c == separator) {
            fields.emplace_back();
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
        const std::size_t end = std::min(record.find(separator, i), record.size());
        field.append(record.substr(i, end - i));
        // c is not the separator, so end is past i; the loop's ++i then lands on the separator or
        // the end.
        i = end - 1;
    }
}

void AppendField(std::string_view field, char separator, std::string& out) {
    const auto special = [&](char c) {
        return c == separator || c == '"' || c == '\n' || c == '\r';
    };
    if (std::none_of(field.begin(), field.end(), special)) {
        out.append(field);
        return;
    }
    out.push_back('"');
    for (const char c : field) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
}

}  // namespace tolvane::batch
