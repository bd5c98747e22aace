#pragma once
// What the core tests share about results: a panel's meanings as one text, and a result that
// holds another conversion's texts, to write a new one over.

#include <QString>
#include <QStringList>
#include <cstddef>

#include "rules/conversion_result.h"

namespace tolvane::testing {

// "name=text ..." for each meaning a panel holds, in the order of the meanings.
inline QString Panel(const FieldTexts& texts) {
    QStringList parts;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (!texts[i].empty())
            parts << QString::fromUtf8(kFieldNames[i].data(),
                                       static_cast<qsizetype>(kFieldNames[i].size())) +
                         "=" + QString::fromStdString(texts[i]);
    return parts.join(' ');
}

// A result that holds another conversion's texts in every place.
inline ConversionResult Used() {
    ConversionResult r;
    r.converted.fill("9.9");
    r.raw.fill("9.99");
    r.method = "another method";
    return r;
}

}  // namespace tolvane::testing
