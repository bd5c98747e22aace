#pragma once
// What the core tests share about results: a panel's meanings as one text, the meanings of a
// result's form, and a result that holds another conversion's texts, to write a new one over.

#include <QString>
#include <QStringList>
#include <cstddef>

#include "rules/conversion_result.h"

namespace tolvane::testing {

// The names of the meanings a panel holds, in their order.
inline QString Held(const FieldTexts& texts) {
    QStringList names;
    for (std::size_t i = 0; i < kFieldCount; ++i)
        if (!texts[i].empty())
            names << QString::fromUtf8(kFieldNames[i].data(),
                                       static_cast<qsizetype>(kFieldNames[i].size()));
    return names.join(' ');
}

// The meanings that the converted panel of a result of the form holds, as Held names them.
inline QString MeaningsOf(ResultForm form) {
    switch (form) {
        case ResultForm::Empty:
            return "";
        case ResultForm::General:
        case ResultForm::Symmetric:
            return "dimension tolerance";
        case ResultForm::PlusMinus:
            return "dimension plus minus";
        case ResultForm::SymmetricOrLimits:
            return "dimension tolerance upper lower";
        case ResultForm::PlusMinusOrLimits:
            return "dimension plus minus upper lower";
        case ResultForm::Limits:
            return "upper lower";
        case ResultForm::Max:
            return "max";
        case ResultForm::Min:
            return "min";
    }
    return "no form";
}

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
    r.form = ResultForm::PlusMinusOrLimits;
    return r;
}

}  // namespace tolvane::testing
