// The drawing notation as tables: a line in, the window inputs it fills (built with the same
// builders a user's clicks correspond to) or the problem it names out.
#include <QtTest>
#include <functional>
#include <map>
#include <random>

#include "lists/line_text.h"
#include "lists/notation.h"
#include "rules/converter_inputs.h"
#include "rules/numbers.h"

using namespace tolvane;
using namespace tolvane::lists;

Q_DECLARE_METATYPE(tolvane::lists::KindChoice)

namespace {

QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Every field a window's Execute reads, the flags that are on and the texts that are not empty,
// by the names of the decimal window's controls, or of the fraction window's.
QString DescribeDecimal(const ConverterInputs& in) {
    QStringList on;
    const std::pair<bool, const char*> flags[] = {{in.standardDimension, "dt11"},
                                                  {in.limitDimensions, "dt12"},
                                                  {in.generalTolerance, "tt11"},
                                                  {in.specifiedTolerance, "tt12"},
                                                  {in.maxMin, "tt13"},
                                                  {in.max, "mm11"},
                                                  {in.min, "mm12"},
                                                  {in.generalSlots[0], "tg11"},
                                                  {in.generalSlots[1], "tg12"},
                                                  {in.generalSlots[2], "tg13"},
                                                  {in.generalSlots[3], "tg14"},
                                                  {in.symmetric, "syn11"},
                                                  {in.oneSided, "one11"},
                                                  {in.plusSideOnly, "+side"},
                                                  {in.minusSideOnly, "-side"}};
    for (const auto& [flag, name] : flags)
        if (flag) on << name;
    const std::pair<const std::string&, const char*> texts[] = {
        {in.dimension, "dim11"},      {in.lowerDimension, "dim12"}, {in.generalTexts[0], "tg11"},
        {in.generalTexts[1], "tg12"}, {in.generalTexts[2], "tg13"}, {in.generalTexts[3], "tg14"},
        {in.symmetricText, "syn11"},  {in.plusText, "ts11"},        {in.minusText, "ts12"}};
    for (const auto& [text, name] : texts)
        if (!text.empty()) on << QStringLiteral("%1=%2").arg(name, Q(text));
    return on.join(' ');
}

QString DescribeFraction(const ConverterInputs& in) {
    QStringList on;
    const std::pair<bool, const char*> flags[] = {{in.standardDimension, "dt21"},
                                                  {in.limitDimensions, "dt22"},
                                                  {in.generalTolerance, "tt21"},
                                                  {in.specifiedTolerance, "tt22"},
                                                  {in.maxMin, "tt23"},
                                                  {in.max, "mm21"},
                                                  {in.min, "mm22"},
                                                  {in.generalSlots[0], "tg21"},
                                                  {in.generalSlots[1], "tg22"},
                                                  {in.generalSlots[2], "tg23"},
                                                  {in.generalSlots[3], "tg24"},
                                                  {in.symmetricInput, "ts21"},
                                                  {in.separateInput, "ts22"},
                                                  {in.oneSided, "one21"},
                                                  {in.plusSideOnly, "+side"},
                                                  {in.minusSideOnly, "-side"}};
    for (const auto& [flag, name] : flags)
        if (flag) on << name;
    const std::pair<const std::string&, const char*> texts[] = {
        {in.dimension, "dim21"},      {in.lowerDimension, "dim22"}, {in.generalTexts[0], "tg21"},
        {in.generalTexts[1], "tg22"}, {in.generalTexts[2], "tg23"}, {in.generalTexts[3], "tg24"},
        {in.symmetricText, "ts23"},   {in.plusText, "ts21"},        {in.minusText, "ts22"}};
    for (const auto& [text, name] : texts)
        if (!text.empty()) on << QStringLiteral("%1=%2").arg(name, Q(text));
    return on.join(' ');
}

const char* ErrorName(NotationError e) {
    switch (e) {
        case NotationError::LineTooLong:
            return "LineTooLong";
        case NotationError::InvalidUtf8:
            return "InvalidUtf8";
        case NotationError::NulByte:
            return "NulByte";
        case NotationError::ExpectedDimension:
            return "ExpectedDimension";
        case NotationError::ExpectedValueAfter:
            return "ExpectedValueAfter";
        case NotationError::ExpectedLimitAfter:
            return "ExpectedLimitAfter";
        case NotationError::ExpectedTolerance:
            return "ExpectedTolerance";
        case NotationError::ExpectedMinusOrEnd:
            return "ExpectedMinusOrEnd";
        case NotationError::ExpectedEnd:
            return "ExpectedEnd";
        case NotationError::UnknownSetting:
            return "UnknownSetting";
        case NotationError::BadDecimalTable:
            return "BadDecimalTable";
        case NotationError::BadDecimalTolerance:
            return "BadDecimalTolerance";
        case NotationError::BadFractionTolerance:
            return "BadFractionTolerance";
        case NotationError::NoDecimalTable:
            return "NoDecimalTable";
        case NotationError::NoDecimalPoint:
            return "NoDecimalPoint";
        case NotationError::NoSlotForDecimals:
            return "NoSlotForDecimals";
        case NotationError::SlotNotGiven:
            return "SlotNotGiven";
        case NotationError::NoFractionTolerance:
            return "NoFractionTolerance";
        case NotationError::BadNumber:
            return "BadNumber";
        case NotationError::FarDashedValues:
            return "FarDashedValues";
        case NotationError::LowerBelowZero:
            return "LowerBelowZero";
        case NotationError::NoExactDecimal:
            return "NoExactDecimal";
    }
    return "?";
}

// "decimal specified dt11 tt12 ...", "error ExpectedEnd extra", "decimal general error
// SlotNotGiven .x", a problem's further texts after its detail ("... BadNumber 1,23 ,|2"), a
// note before the inputs ("note=7/8 = .875"), or "no row".
QString Describe(const Reading& r) {
    if (!r.row) return QStringLiteral("no row");
    QStringList parts;
    if (r.kind) parts << (*r.kind == Kind::Decimal ? "decimal" : "fraction");
    if (r.caseOf) {
        static const char* const kCases[] = {"general", "specified", "maxmin", "limits"};
        parts << kCases[static_cast<int>(*r.caseOf)];
    }
    if (!r.marks.prefix.empty() || !r.marks.suffix.empty())
        parts << QStringLiteral("[%1%2|%3%4]")
                     .arg(Q(r.marks.prefix), r.marks.blankAfterPrefix ? " " : "",
                          r.marks.blankBeforeSuffix ? " " : "", Q(r.marks.suffix));
    if (!r.note.empty()) parts << "note=" + Q(r.note);
    if (r.problem) {
        parts << "error" << ErrorName(r.problem->error);
        if (!r.problem->detail.empty()) parts << Q(r.problem->detail);
        QStringList forms;
        for (const std::string& form : r.problem->forms) forms << Q(form);
        if (!forms.isEmpty()) parts << forms.join('|');
    } else if (r.inputs) {
        parts << (r.kind == Kind::Decimal ? DescribeDecimal(*r.inputs)
                                          : DescribeFraction(*r.inputs));
    }
    return parts.join(' ');
}

// The expected reading written with the builders' names: "decimal specified Symmetric(1.23,
// 0.02)"; anything without a builder call stands as it is.
QString Expected(const QString& text) {
    // The builder's parenthesis, not one of the marks': the first after a letter.
    const qsizetype open = text.indexOf(QRegularExpression(QStringLiteral("[A-Za-z]\\("))) + 1;
    if (open <= 0) return text;
    const QStringList head = text.left(open).split(' ');
    const QString builder = head.last();
    const QStringList a = text.mid(open + 1).chopped(1).split(", ");
    const auto s = [&](int i) { return a.value(i).toStdString(); };
    namespace b = converter_inputs;
    const std::map<QString, std::function<ConverterInputs()>> builders{
        {"General", [&] { return b::General(s(0), a.value(1).toInt(), s(2)); }},
        {"Symmetric", [&] { return b::Symmetric(s(0), s(1)); }},
        {"PlusMinus", [&] { return b::PlusMinus(s(0), s(1), s(2)); }},
        {"PlusOnly", [&] { return b::PlusOnly(s(0), s(1)); }},
        {"MinusOnly", [&] { return b::MinusOnly(s(0), s(1)); }},
        {"Max", [&] { return b::Max(s(0)); }},
        {"Min", [&] { return b::Min(s(0)); }},
        {"Limits", [&] { return b::Limits(s(0), s(1)); }}};
    const ConverterInputs built = builders.at(builder)();
    const QString described =
        head.first() == "decimal" ? DescribeDecimal(built) : DescribeFraction(built);
    return QStringList(head.mid(0, head.size() - 1)).join(' ') + ' ' + described;
}

GeneralTolerances FullTable() {
    GeneralTolerances t;
    t.decimal = {"0.1", "0.01", "0.005", "0.0005"};
    t.fraction = "1/64";
    return t;
}

}  // namespace

class TestNotation : public QObject {
    Q_OBJECT
private:
    void columns() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("expected");
    }
    void check(KindChoice kind = KindChoice::Auto) {
        QFETCH(QString, line);
        QFETCH(QString, expected);
        GeneralTolerances t = FullTable();
        const QByteArray bytes = line.toUtf8();
        const Reading r = ReadLine(
            std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), false, kind, t);
        QCOMPARE(Describe(r), Expected(expected));
    }

private slots:
    void forms_data() {
        columns();
        QTest::newRow("1.23: the .xx slot") << "1.23"
                                            << "decimal general General(1.23, 2, 0.01)";
        QTest::newRow("2.5: the .x slot") << "2.5"
                                          << "decimal general General(2.5, 1, 0.1)";
        QTest::newRow("1.234: the .xxx slot") << "1.234"
                                              << "decimal general General(1.234, 3, 0.005)";
        QTest::newRow("1.2345: the .xxxx slot") << "1.2345"
                                                << "decimal general General(1.2345, 4, 0.0005)";
        QTest::newRow("7/8: the fraction tolerance in the first slot")
            << "7/8"
            << "fraction general General(7/8, 1, 1/64)";
        QTest::newRow("1-3/8 goes as the improper fraction")
            << "1-3/8"
            << "fraction general General(11/8, 1, 1/64)";
        QTest::newRow("1 3/8 likewise") << "1 3/8"
                                        << "fraction general General(11/8, 1, 1/64)";

        QTest::newRow("±0.02") << "1.23 ±0.02"
                               << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("± 0.02 with a blank") << "1.23 ± 0.02"
                                             << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("+-0.02") << "1.23 +-0.02"
                                << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("+/-0.02") << "1.23 +/-0.02"
                                 << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("+/- 0.02") << "1.23 +/- 0.02"
                                  << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("7/8 ±1/32") << "7/8 ±1/32"
                                   << "fraction specified Symmetric(7/8, 1/32)";
        QTest::newRow("± with a mixed number after a blank")
            << "1 3/8 ± 1 1/32"
            << "fraction specified Symmetric(11/8, 33/32)";

        QTest::newRow("+0.01 -0.05: signs removed")
            << "1.23 +0.01 -0.05"
            << "decimal specified PlusMinus(1.23, 0.01, 0.05)";
        QTest::newRow("+.010 -.050 as written") << "1.23 +.010 -.050"
                                                << "decimal specified PlusMinus(1.23, .010, .050)";
        QTest::newRow("7/8 +1/32 -1/16") << "7/8 +1/32 -1/16"
                                         << "fraction specified PlusMinus(7/8, 1/32, 1/16)";

        QTest::newRow("minus side .000: plus only") << "1.005 +.004 -.000"
                                                    << "decimal specified PlusOnly(1.005, .004)";
        QTest::newRow("minus side missing: plus only") << "1.005 +.004"
                                                       << "decimal specified PlusOnly(1.005, .004)";
        QTest::newRow("plus side missing: minus only")
            << "1.005 -.004"
            << "decimal specified MinusOnly(1.005, .004)";
        QTest::newRow("plus side .000: minus only") << "1.005 +.000 -.004"
                                                    << "decimal specified MinusOnly(1.005, .004)";
        QTest::newRow("plus side 0: minus only") << "1.005 +0 -.004"
                                                 << "decimal specified MinusOnly(1.005, .004)";
        QTest::newRow("fraction minus side 0/64: plus only")
            << "7/8 +1/32 -0/64"
            << "fraction specified PlusOnly(7/8, 1/32)";
        QTest::newRow("fraction minus side missing: plus only")
            << "7/8 +1/32"
            << "fraction specified PlusOnly(7/8, 1/32)";
        QTest::newRow("fraction plus side 0, read as 0/1: minus only")
            << "7/8 +0 -1/32"
            << "fraction specified MinusOnly(7/8, 1/32)";
        QTest::newRow("both sides zero go to the rules as two sides")
            << "1.005 +.000 -.000"
            << "decimal specified PlusMinus(1.005, .000, .000)";
        QTest::newRow("a lone zero side is both sides zero")
            << "1.005 -.000"
            << "decimal specified PlusMinus(1.005, 0, .000)";
        QTest::newRow("0.0001 is no zero") << "1.005 +.004 -.0001"
                                           << "decimal specified PlusMinus(1.005, .004, .0001)";
        QTest::newRow("a blank before the dash only: a minus tolerance")
            << "1.23 -.240"
            << "decimal specified MinusOnly(1.23, .240)";

        QTest::newRow("MAX") << "1.23 MAX"
                             << "decimal maxmin Max(1.23)";
        QTest::newRow("min in lower case") << "1.23 min"
                                           << "decimal maxmin Min(1.23)";
        QTest::newRow("Max in mixed case") << "1.23 Max"
                                           << "decimal maxmin Max(1.23)";
        QTest::newRow("7/8 MAX") << "7/8 MAX"
                                 << "fraction maxmin Max(7/8)";
        QTest::newRow("7/8 MIN") << "7/8 MIN"
                                 << "fraction maxmin Min(7/8)";

        QTest::newRow("limits with a dash between blanks") << "1.225 - 1.240"
                                                           << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("the larger first stays first") << "1.240 - 1.225"
                                                      << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("a dash between plain decimals without blanks")
            << "1.225-1.240"
            << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("a tilde between blanks") << "1.225 ~ 1.240"
                                                << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("a tilde without blanks") << "1.225~1.240"
                                                << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("fraction limits") << "3/4 - 7/8"
                                         << "fraction limits Limits(7/8, 3/4)";
        QTest::newRow("mixed numbers' own dashes are no limit dashes")
            << "1-1/4 - 1-3/8"
            << "fraction limits Limits(11/8, 5/4)";
        QTest::newRow("mixed numbers with blanks") << "1 1/4 - 1 3/8"
                                                   << "fraction limits Limits(11/8, 5/4)";
        QTest::newRow("a whole number over 1, ordered by value")
            << "1-3/4 - 2"
            << "fraction limits Limits(2/1, 7/4)";
        QTest::newRow("an unreadable limit keeps the order written")
            << "1.2a - 1.3"
            << "decimal limits Limits(1.2a, 1.3)";

        QTest::newRow("a whole number over 1 in a fraction line")
            << "2 ±1/64"
            << "fraction specified Symmetric(2/1, 1/64)";
        QTest::newRow("a decimal in a fraction line goes as written")
            << "1.23 ±1/64"
            << "fraction specified Symmetric(1.23, 1/64)";
        QTest::newRow("a signed dimension goes as written")
            << "-1.23 ±0.02"
            << "decimal specified Symmetric(-1.23, 0.02)";
        QTest::newRow("a value the rules will refuse goes as written")
            << "1.2a ±0.02"
            << "decimal specified Symmetric(1.2a, 0.02)";
        QTest::newRow("an exponent's minus is no limit dash") << "1E-5 MAX"
                                                              << "decimal maxmin Max(1E-5)";
        QTest::newRow("a mixed number too large goes as written")
            << "99999999999999999999-1/2 MAX"
            << "fraction maxmin Max(99999999999999999999-1/2)";
    }
    void forms() { check(); }

    void widths_data() {
        columns();
        QTest::newRow("full-width digits, point and ideographic space")
            << "１．２３　±０．０２"
            << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("full-width solidus") << "７／８"
                                            << "fraction general General(7/8, 1, 1/64)";
        QTest::newRow("full-width letters") << "１．２３　ＭＡＸ"
                                            << "decimal maxmin Max(1.23)";
        QTest::newRow("full-width plus and minus")
            << "1.23 ＋0.01 －0.05"
            << "decimal specified PlusMinus(1.23, 0.01, 0.05)";
        QTest::newRow("the minus sign U+2212") << "1.23 +0.01 \u22120.05"
                                               << "decimal specified PlusMinus(1.23, 0.01, 0.05)";
        QTest::newRow("the en dash between limits") << "1.225 \u2013 1.240"
                                                    << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("full-width tilde") << "1.225～1.240"
                                          << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("a tab and blanks around") << "  1.23\t±0.02  "
                                                 << "decimal specified Symmetric(1.23, 0.02)";
    }
    void widths() { check(); }

    // The forms a drawing writes without blanks read as their spaced forms.
    void compactForms_data() {
        columns();
        QTest::newRow("1.23±0.02") << "1.23±0.02"
                                   << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("1.23+/-0.02") << "1.23+/-0.02"
                                     << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("1.23+.01-.05") << "1.23+.01-.05"
                                      << "decimal specified PlusMinus(1.23, .01, .05)";
        QTest::newRow("+0.01/-0.05 after a blank")
            << "1.23 +0.01/-0.05"
            << "decimal specified PlusMinus(1.23, 0.01, 0.05)";
        QTest::newRow("1.23+0.01/-0.05") << "1.23+0.01/-0.05"
                                         << "decimal specified PlusMinus(1.23, 0.01, 0.05)";
        QTest::newRow("+.004-.000: plus only") << "1.005+.004-.000"
                                               << "decimal specified PlusOnly(1.005, .004)";
        QTest::newRow("1.23MAX") << "1.23MAX"
                                 << "decimal maxmin Max(1.23)";
        QTest::newRow("1.23min") << "1.23min"
                                 << "decimal maxmin Min(1.23)";
        QTest::newRow("7/8±1/64") << "7/8±1/64"
                                  << "fraction specified Symmetric(7/8, 1/64)";
        QTest::newRow("7/8+1/32-1/16") << "7/8+1/32-1/16"
                                       << "fraction specified PlusMinus(7/8, 1/32, 1/16)";
        QTest::newRow("1-3/8±1/64: a mixed number") << "1-3/8±1/64"
                                                    << "fraction specified Symmetric(11/8, 1/64)";
        QTest::newRow("7/8MAX") << "7/8MAX"
                                << "fraction maxmin Max(7/8)";
        QTest::newRow("the wave dash U+301C") << "1.225\u301C1.240"
                                              << "decimal limits Limits(1.240, 1.225)";
        QTest::newRow("no-break and thin spaces") << "1.23\u00A0\u00B1\u20090.02\u202F"
                                                  << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("an exponent's plus is no tolerance") << "1E+5 MAX"
                                                            << "decimal maxmin Max(1E+5)";
        QTest::newRow("after a value the rules refuse, no split")
            << "1.2a+0.01"
            << "decimal general error BadNumber 1.2a+0.01 a|4";
        QTest::newRow("+1-1/32 stays a mixed number") << "7/8 +1-1/32"
                                                      << "fraction specified PlusOnly(7/8, 33/32)";
        QTest::newRow("a compact sign without its value") << "1.23±"
                                                          << "error ExpectedValueAfter ±";
        QTest::newRow("a joined minus without its value") << "1.23+.01-"
                                                          << "error ExpectedMinusOrEnd -";
    }
    void compactForms() { check(); }

    // The drawing's marks are kept apart and the dimension goes to the rules as its bare form.
    void marks_data() {
        columns();
        QTest::newRow("Ø") << "Ø1.23 ±0.02"
                           << "decimal specified [Ø|] Symmetric(1.23, 0.02)";
        QTest::newRow("⌀ before a point") << "⌀.250 ±.005"
                                          << "decimal specified [⌀|] Symmetric(.250, .005)";
        QTest::newRow("φ with a blank") << "φ 1.23 ±0.02"
                                        << "decimal specified [φ |] Symmetric(1.23, 0.02)";
        QTest::newRow("SØ") << "SØ1.23 ±0.02"
                            << "decimal specified [SØ|] Symmetric(1.23, 0.02)";
        QTest::newRow("R") << "R.50 ±.01"
                           << "decimal specified [R|] Symmetric(.50, .01)";
        QTest::newRow("SR") << "SR.50 ±.01"
                            << "decimal specified [SR|] Symmetric(.50, .01)";
        QTest::newRow("4X Ø") << "4X Ø.201 ±.005"
                              << "decimal specified [4X Ø|] Symmetric(.201, .005)";
        QTest::newRow("4× without a shape") << "4× .201 ±.005"
                                            << "decimal specified [4× |] Symmetric(.201, .005)";
        QTest::newRow("full-width ４Ｘ and Ｒ") << "４ＸＲ．５０　±．０１"
                                                << "decimal specified [4XR|] Symmetric(.50, .01)";
        QTest::newRow("an inch mark after the dimension")
            << "1.23\" ±.02"
            << "decimal specified Symmetric(1.23, .02)";
        QTest::newRow("inch marks after every value, in and ″")
            << "1.23in +.01\" -.05\u2033"
            << "decimal specified PlusMinus(1.23, .01, .05)";
        QTest::newRow("a word processor's ” and a compact form")
            << "7/8\u201D±1/64\u201D"
            << "fraction specified Symmetric(7/8, 1/64)";
        QTest::newRow("TYP") << "1.23 ±0.02 TYP"
                             << "decimal specified [| TYP] Symmetric(1.23, 0.02)";
        QTest::newRow("BSC without a tolerance: the general rule")
            << "1.23 bsc"
            << "decimal general [| bsc] General(1.23, 2, 0.01)";
        QTest::newRow("a reference dimension in parentheses: the general rule")
            << "(1.23)"
            << "decimal general [(|)] General(1.23, 2, 0.01)";
        QTest::newRow("REF with its parentheses and a mark")
            << "(Ø7/8) REF"
            << "fraction general [(Ø|) REF] General(7/8, 1, 1/64)";
        QTest::newRow("everything at once")
            << "(4X Ø1.23\"±0.02) TYP"
            << "decimal specified [(4X Ø|) TYP] Symmetric(1.23, 0.02)";
        QTest::newRow("MAX with a mark") << "R1.23 MAX"
                                         << "decimal maxmin [R|] Max(1.23)";
        QTest::newRow("a mark alone") << "Ø"
                                      << "error ExpectedDimension Ø";
        QTest::newRow("a mark before a word") << "Ø abc"
                                              << "error ExpectedDimension Ø";
        QTest::newRow("an unclosed parenthesis") << "(1.23 ±0.02"
                                                 << "error ExpectedDimension (1.23";
        QTest::newRow("4- is no count") << "4-1/2"
                                        << "fraction general General(9/2, 1, 1/64)";
        QTest::newRow("the word in is no inch mark after a blank") << "1.23 in"
                                                                   << "error ExpectedTolerance in";
        QTest::newRow("TYP twice") << "1.23 TYP TYP"
                                   << "[| TYP] error ExpectedTolerance TYP";
    }
    void marks() { check(); }

    void kinds_data() {
        QTest::addColumn<KindChoice>("kind");
        columns();
        QTest::newRow("auto: a solidus in the tolerance makes a fraction line")
            << KindChoice::Auto << "1.23 ±1/64"
            << "fraction specified Symmetric(1.23, 1/64)";
        QTest::newRow("auto: +/- is a sign, not a fraction")
            << KindChoice::Auto << "1.23 +/-0.02"
            << "decimal specified Symmetric(1.23, 0.02)";
        QTest::newRow("decimal: a fraction goes as written") << KindChoice::Decimal << "7/8 MAX"
                                                             << "decimal maxmin Max(7/8)";
        QTest::newRow("decimal: a mixed number goes as written")
            << KindChoice::Decimal << "1 3/8 MAX"
            << "decimal maxmin Max(1 3/8)";
        QTest::newRow("fraction: a whole number over 1") << KindChoice::Fraction << "2 MAX"
                                                         << "fraction maxmin Max(2/1)";
        QTest::newRow("fraction: a decimal goes as written")
            << KindChoice::Fraction << "1.23 ±0.02"
            << "fraction specified Symmetric(1.23, 0.02)";
        QTest::newRow("fraction: a fraction with a decimal tolerance stays a fraction line")
            << KindChoice::Fraction << "7/8 ±.01"
            << "fraction specified Symmetric(7/8, .01)";
        QTest::newRow("decimal: a fraction with a decimal tolerance by its decimal")
            << KindChoice::Decimal << "7/8 ±.01"
            << "decimal specified note=7/8 = .875 Symmetric(.875, .01)";
    }
    void kinds() {
        QFETCH(KindChoice, kind);
        check(kind);
    }

    void errors_data() {
        columns();
        QTest::newRow("± without its value") << "1.23 ±"
                                             << "error ExpectedValueAfter ±";
        QTest::newRow("± followed by MAX") << "1.23 ± MAX"
                                           << "error ExpectedValueAfter ±";
        QTest::newRow("± followed by letters") << "1.23 ±abc"
                                               << "error ExpectedValueAfter ±abc";
        QTest::newRow("+ alone") << "1.23 + 0.01"
                                 << "error ExpectedValueAfter +";
        QTest::newRow("MAX without a dimension") << "MAX"
                                                 << "error ExpectedDimension MAX";
        QTest::newRow("a tolerance without a dimension") << "±0.02"
                                                         << "error ExpectedDimension ±0.02";
        QTest::newRow("letters") << "abc"
                                 << "error ExpectedDimension abc";
        QTest::newRow("MAX and MIN") << "1.23 MAX MIN"
                                     << "error ExpectedEnd MIN";
        QTest::newRow("a word after the tolerance") << "1.23 ±0.02 extra"
                                                    << "error ExpectedEnd extra";
        QTest::newRow("a word after the dimension") << "1.23 abc"
                                                    << "error ExpectedTolerance abc";
        QTest::newRow("two plus tolerances") << "1.23 +0.01 +0.02"
                                             << "error ExpectedMinusOrEnd +0.02";
        QTest::newRow("minus before plus") << "1.23 -0.05 +0.01"
                                           << "error ExpectedEnd +0.01";
        QTest::newRow("a dash without the second limit") << "1.225 -"
                                                         << "error ExpectedLimitAfter -";
        QTest::newRow("a tilde without the second limit") << "1.225~"
                                                          << "error ExpectedLimitAfter ~";
        QTest::newRow("three limits") << "1.2 - 1.3 - 1.4"
                                      << "error ExpectedEnd -";
        QTest::newRow("unknown setting") << "@foo 1"
                                         << "error UnknownSetting @foo";
        QTest::newRow("a slot that does not exist") << "@general-decimal .xx=0.01,.y=1"
                                                    << "error BadDecimalTable .y=1";
        QTest::newRow("a slot without its value") << "@general-decimal .xx="
                                                  << "error BadDecimalTable .xx=";
        QTest::newRow("an empty table") << "@general-decimal"
                                        << "error BadDecimalTable";
        QTest::newRow("two fraction tolerances") << "@general-fraction 1/64 1/32"
                                                 << "error BadFractionTolerance 1/64 1/32";
        QTest::newRow("a tolerance the decimal window refuses")
            << "@general-decimal .x=0.1,.xx=abc"
            << "error BadDecimalTolerance .xx=abc";
        QTest::newRow("a zero tolerance") << "@general-decimal .xx=0"
                                          << "error BadDecimalTolerance .xx=0";
        QTest::newRow("a decimal fraction tolerance") << "@general-fraction 0.015"
                                                      << "error BadFractionTolerance 0.015";
        QTest::newRow("a zero denominator") << "@general-fraction 1/0"
                                            << "error BadFractionTolerance 1/0";
    }
    void errors() { check(); }

    // Readings that the rules would convert into what the line hardly means are refused, with
    // the forms each meaning is written in.
    void misreadings_data() {
        columns();
        QTest::newRow("a compact dash before a small value: not the limits")
            << "1.23-.02"
            << "decimal limits error FarDashedValues 1.23-.02 .02 ~ 1.23|1.23 +0 -.02|1.21 - 1.23|";
        QTest::newRow("a whole number, a dash and a fraction: also a mixed number")
            << "1 - 3/8"
            << "fraction limits error FarDashedValues 1 - 3/8 3/8 ~ 1|1 +0 -3/8|5/8 - 1|1-3/8";
        QTest::newRow("mixed numbers: the limits as a mixed number")
            << "2-1/4 - 1/8"
            << "fraction limits error FarDashedValues 2-1/4 - 1/8 1/8 ~ 2-1/4|2-1/4 +0 -1/8|"
               "2-1/8 - 2-1/4|";
        QTest::newRow("just below half") << "1.0 - .4999"
                                         << "decimal limits error FarDashedValues 1.0 - .4999 "
                                            ".4999 ~ 1.0|1.0 +0 -.4999|.5001 - 1.0|";
        QTest::newRow("a zero second limit: the rules'") << ".5 - 0"
                                                         << "decimal limits Limits(.5, 0)";
        QTest::newRow("exactly half: the limits") << "1.0 - .5"
                                                  << "decimal limits Limits(1.0, .5)";
        QTest::newRow("fractions, exactly half: the limits") << "3/4 - 3/8"
                                                             << "fraction limits Limits(3/4, 3/8)";
        QTest::newRow("the smaller first: the limits") << ".02 - 1.23"
                                                       << "decimal limits Limits(1.23, .02)";
        QTest::newRow("a tilde: the limits whatever the values")
            << "1.23~.02"
            << "decimal limits Limits(1.23, .02)";
        QTest::newRow("a minus tolerance below zero: perhaps the limits")
            << "1.23 -1.25"
            << "decimal specified error LowerBelowZero 1.23 -1.25|1.23 - 1.25";
        QTest::newRow("a symmetric tolerance below zero") << "1.23 ±1.5"
                                                          << "decimal specified error "
                                                             "LowerBelowZero 1.23 ±1.5|";
        QTest::newRow("plus and minus, below zero")
            << "1.23 +.01 -1.2301"
            << "decimal specified error LowerBelowZero 1.23 -1.2301|";
        QTest::newRow("fractions below zero") << "1/8 ±1/4"
                                              << "fraction specified error LowerBelowZero 1/8 "
                                                 "±1/4|";
        QTest::newRow("a general tolerance below zero")
            << ".0004"
            << "decimal general error LowerBelowZero .0004 ±0.0005|";
        QTest::newRow("a fraction's general tolerance below zero")
            << "1/128"
            << "fraction general error LowerBelowZero 1/128 ±1/64|";
        QTest::newRow("a lower limit of zero converts")
            << "1.25 -1.25"
            << "decimal specified MinusOnly(1.25, 1.25)";
        QTest::newRow("a zero dimension is the rules' to refuse")
            << "0 ±.01"
            << "decimal specified Symmetric(0, .01)";
        QTest::newRow("a plus tolerance alone keeps the dimension as the lower limit")
            << ".01 +1.5"
            << "decimal specified PlusOnly(.01, 1.5)";
    }
    void misreadings() { check(); }

    // A fraction dimension with decimal tolerances goes to the decimal rules as its exact
    // decimal, which the note names.
    void fractionsWithDecimals_data() {
        columns();
        QTest::newRow("7/8 ±.01") << "7/8 ±.01"
                                  << "decimal specified note=7/8 = .875 Symmetric(.875, .01)";
        QTest::newRow("a mixed number, plus and minus")
            << "1-3/8 +.01 -.02"
            << "decimal specified note=1-3/8 = 1.375 PlusMinus(1.375, .01, .02)";
        QTest::newRow("a mixed number with a blank, minus only")
            << "1 3/8 -.01"
            << "decimal specified note=1 3/8 = 1.375 MinusOnly(1.375, .01)";
        QTest::newRow("compact, plus only") << "7/8+.01"
                                            << "decimal specified note=7/8 = .875 PlusOnly(.875, "
                                               ".01)";
        QTest::newRow("1/64: six decimals") << "1/64 ±.001"
                                            << "decimal specified note=1/64 = .015625 "
                                               "Symmetric(.015625, .001)";
        QTest::newRow("an improper fraction") << "12/8 ±.01"
                                              << "decimal specified note=12/8 = 1.5 Symmetric(1.5, "
                                                 ".01)";
        QTest::newRow("1/3 has no exact decimal") << "1/3 ±.01"
                                                  << "decimal specified error NoExactDecimal 1/3";
        QTest::newRow("a mixed number without one") << "1 2/3 ±.01"
                                                    << "decimal specified error NoExactDecimal "
                                                       "1 2/3";
        QTest::newRow("below zero by its decimal") << "1/8 ±.2"
                                                   << "decimal specified error LowerBelowZero 1/8 "
                                                      "±.2|";
        QTest::newRow("a whole number tolerance: the fraction rules") << "7/8 +1"
                                                                      << "fraction specified "
                                                                         "PlusOnly(7/8, 1/1)";
        QTest::newRow("a zero beside a decimal: the decimal rules")
            << "7/8 +.01 -0"
            << "decimal specified note=7/8 = .875 PlusOnly(.875, .01)";
        QTest::newRow("a fraction tolerance beside: the fraction rules")
            << "7/8 +.01 -1/64"
            << "fraction specified PlusMinus(7/8, .01, 1/64)";
        QTest::newRow("a zero denominator: the fraction rules") << "7/0 ±.01"
                                                                << "fraction specified "
                                                                   "Symmetric(7/0, .01)";
        QTest::newRow("limits: the fraction rules") << "7/8 - .9"
                                                    << "fraction limits Limits(7/8, .9)";
    }
    void fractionsWithDecimals() { check(); }

    // A value that is no number has no decimals to choose a general tolerance by.
    void badNumbers_data() {
        columns();
        QTest::newRow("a comma") << "1,23"
                                 << "decimal general error BadNumber 1,23 ,|2";
        QTest::newRow("two points") << "1..23"
                                    << "decimal general error BadNumber 1..23 .|3";
        QTest::newRow("a letter O after full-width forms") << "１．２Ｏ"
                                                           << "decimal general error BadNumber "
                                                              "1.2O O|4";
        QTest::newRow("a character of two bytes") << "1.2é"
                                                  << "decimal general error BadNumber 1.2é é|4";
        QTest::newRow("an exponent without digits") << "1.2E"
                                                    << "decimal general error BadNumber 1.2E";
    }
    void badNumbers() { check(); }

    // What a row adds after the rules' message: the text at fault.
    void faultTexts_data() {
        QTest::addColumn<KindChoice>("kind");
        columns();
        QTest::newRow("a comma in the dimension")
            << KindChoice::Auto << "1,23 ±0.02"
            << "「1,23」の2文字目の「,」は数値に使えません (',' at character 2 of '1,23' is not "
               "part of a number)";
        QTest::newRow("a letter O in the tolerance")
            << KindChoice::Auto << "1.23 ±0.O2"
            << "「0.O2」の3文字目の「O」は数値に使えません ('O' at character 3 of '0.O2' is not "
               "part of a number)";
        QTest::newRow("a control character, escaped")
            << KindChoice::Auto << "1.2 ±.01"
            << "「1.2\\x1B」の4文字目の「\\x1B」は数値に使えません ('\\x1B' at character 4 of "
               "'1.2\\x1B' is not part of a number)";
        QTest::newRow("a fraction's denominator, placed in the whole value")
            << KindChoice::Auto << "7/8 ±1/6a"
            << "「1/6a」の4文字目の「a」は数値に使えません ('a' at character 4 of '1/6a' is not "
               "part of a number)";
        QTest::newRow("a fraction's numerator, placed in the whole value")
            << KindChoice::Auto << "7/8 ±1-3/8-7/8"
            << "「1-3/8-7/8」の2文字目の「-」は数値に使えません ('-' at character 2 of "
               "'1-3/8-7/8' is not part of a number)";
        QTest::newRow("a numerator that stops short") << KindChoice::Auto << "1E/8 MAX"
                                                      << "「1E/8」は数値の途中で終わっています "
                                                         "('1E/8' ends before its number does)";
        QTest::newRow("a decimal dimension with a fraction tolerance")
            << KindChoice::Auto << "1.23 ±1/64"
            << "「1.23」は小数、「1/64」は分数です (1/64 = .015625)。小数と分数を混ぜて書けるのは、"
               "分数の寸法値の公差がすべて小数のときだけです ('1.23' is a decimal and '1/64' a "
               "fraction (1/64 = .015625); only a fraction dimension whose tolerances are all "
               "decimals mixes the two)";
        QTest::newRow("a decimal tolerance beside a fraction one: the fraction named")
            << KindChoice::Auto << "7/8 +.01 -1/64"
            << "「.01」は小数、「1/64」は分数です (1/64 = .015625)。小数と分数を混ぜて書けるのは、"
               "分数の寸法値の公差がすべて小数のときだけです ('.01' is a decimal and '1/64' a "
               "fraction (1/64 = .015625); only a fraction dimension whose tolerances are all "
               "decimals mixes the two)";
        QTest::newRow("a zero denominator") << KindChoice::Auto << "7/0 ±.01"
                                            << "「7/0」の分母が 0 です (the denominator of '7/0' "
                                               "is zero)";
        QTest::newRow("an exponent without digits")
            << KindChoice::Auto << "1.23 ±1E"
            << "「1E」は数値の途中で終わっています ('1E' ends before its number does)";
        QTest::newRow("a fraction read as a decimal")
            << KindChoice::Decimal << "7/8 MAX"
            << "「7/8」の2文字目の「/」は数値に使えません ('/' at character 2 of '7/8' is not part "
               "of a number)";
        QTest::newRow("the window's own 0 in a side box is no decimal")
            << KindChoice::Auto << "7/8 -0"
            << "";
        QTest::newRow("no text at fault in a zero") << KindChoice::Auto << "0 ±.01"
                                                    << "";
        QTest::newRow("nor in a signed dimension") << KindChoice::Auto << "-1.23 ±.01"
                                                   << "";
    }
    void faultTexts() {
        QFETCH(KindChoice, kind);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        GeneralTolerances t = FullTable();
        const std::string text = line.toStdString();
        QCOMPARE(Q(FaultText(ReadLine(text, false, kind, t))), expected);
    }

    void generalTolerances_data() {
        QTest::addColumn<QString>("table");
        columns();
        QTest::newRow("no table") << ""
                                  << "1.23"
                                  << "decimal general error NoDecimalTable";
        QTest::newRow("no slot for 1 decimal") << ".xx=0.01"
                                               << "2.5"
                                               << "decimal general error SlotNotGiven .x";
        QTest::newRow("no decimal point") << ".xx=0.01"
                                          << "5"
                                          << "decimal general error NoDecimalPoint";
        QTest::newRow("a point without decimals") << ".xx=0.01"
                                                  << "5."
                                                  << "decimal general error NoSlotForDecimals 0";
        QTest::newRow("five decimals") << ".xx=0.01"
                                       << "1.23456"
                                       << "decimal general error NoSlotForDecimals 5";
        QTest::newRow("no fraction tolerance") << ".xx=0.01"
                                               << "7/8"
                                               << "fraction general error NoFractionTolerance";
        QTest::newRow("blanks around the items") << " .x = 0.2 , .xx=0.02 "
                                                 << "1.2"
                                                 << "decimal general General(1.2, 1, 0.2)";
    }
    void generalTolerances() {
        QFETCH(QString, table);
        QFETCH(QString, line);
        QFETCH(QString, expected);
        GeneralTolerances t;
        if (!table.isEmpty()) QVERIFY(!ReadDecimalTable(table.toStdString(), t));
        const std::string text = line.toStdString();
        QCOMPARE(Describe(ReadLine(text, false, KindChoice::Auto, t)), Expected(expected));
    }

    // Lines read in order: a setting line replaces its table from that line on and gives no row,
    // and so do blank and comment lines.
    void settingLinesApplyFromThereOn() {
        GeneralTolerances t = FullTable();
        const std::pair<const char*, const char*> lines[] = {
            {"1.23", "decimal general General(1.23, 2, 0.01)"},
            {"@general-decimal .xx=0.02", "no row"},
            {"1.23", "decimal general General(1.23, 2, 0.02)"},
            {"2.5", "decimal general error SlotNotGiven .x"},
            {"@general-fraction 1/32", "no row"},
            {"7/8", "fraction general General(7/8, 1, 1/32)"},
            {"", "no row"},
            {" \t\u3000", "no row"},
            {"  # 1.23 ±", "no row"},
            {"＃ full-width", "no row"},
            {"# a comment is not read: \xff", "no row"},
        };
        for (const auto& [line, expected] : lines)
            QCOMPARE(Describe(ReadLine(line, false, KindChoice::Auto, t)), Expected(expected));
    }

    void lineFaults_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QString>("expected");
        const QByteArray ideographicSpace = "\xE3\x80\x80";
        QTest::newRow("1,000 characters are read, however many bytes")
            << "1.2" + ideographicSpace.repeated(997) << false
            << "decimal general General(1.2, 1, 0.1)";
        QTest::newRow("1,001 characters are too long")
            << "1.2 " + QByteArray("1").repeated(997) << false << "error LineTooLong";
        QTest::newRow("blanks that end the line count for nothing")
            << "1.2" + ideographicSpace.repeated(998) + QByteArray(" \t").repeated(300) << false
            << "decimal general General(1.2, 1, 0.1)";
        QTest::newRow("a line cut by the reader")
            << QByteArray("1.23 MAX") << true << "error LineTooLong";
        QTest::newRow("a byte that is no UTF-8")
            << QByteArray("1.23 \xFF MAX") << false << "error InvalidUtf8";
        QTest::newRow("a cut UTF-8 sequence")
            << QByteArray("1.23 \xC2") << false << "error InvalidUtf8";
        QTest::newRow("an overlong form of '/'") << QByteArray(
                                                        "7\xC0\xAF"
                                                        "8")
                                                 << false << "error InvalidUtf8";
        QTest::newRow("a NUL byte") << QByteArray("1.23\0 MAX", 9) << false << "error NulByte";
    }
    // Two limits are ordered by their inch values as doubles read them: the larger is the upper
    // limit, and equal values or one the rules will not read keep the order written. Seeded
    // limits near each other: the same value written twice, values a last digit apart in up to
    // 18 digits (which doubles may not tell apart), fractions on both sides of 0xFFFF and near 1
    // with large terms.
    void limitsOrderedByInchValue() {
        std::mt19937 random(20261225);
        const auto pick = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        const auto digits = [&](int count) {
            std::string d;
            for (int i = 0; i < count; ++i) d += static_cast<char>('0' + pick(0, 9));
            return d;
        };
        // A decimal and one near it or equal to it, written in any of the plain ways.
        const auto decimals = [&] {
            const int length = pick(1, 18);
            const int point = pick(0, length);
            std::string a = digits(length);
            std::string b = a;
            if (!b.empty() && pick(0, 3) != 0) {
                char& last = b.back();
                last = static_cast<char>(last == '9' ? '8' : last + 1);
            }
            const auto write = [&](std::string s) {
                if (point < static_cast<int>(s.size()))
                    s.insert(static_cast<std::size_t>(point), ".");
                if (pick(0, 4) == 0)
                    s.insert(0, std::string(static_cast<std::size_t>(pick(1, 3)), '0'));
                if (pick(0, 4) == 0 && s.find('.') != std::string::npos) s += "00";
                return s;
            };
            return std::pair{write(a), write(b)};
        };
        const auto fractions = [&] {
            const auto number = [&] {
                switch (pick(0, 3)) {
                    case 0:
                        return pick(0, 64);
                    case 1:
                        return pick(65530, 65540);
                    default:
                        return pick(0, 1 << 30);
                }
            };
            const int n = number();
            const int d = number();
            const auto write = [](long long num, long long den) {
                return std::to_string(num) + "/" + std::to_string(den);
            };
            // Close to 1 with large terms, n/d and (n+1)/(d+1) read as the same double.
            const int large = pick(1 << 29, 1 << 30);
            switch (pick(0, 3)) {
                case 0:
                    return std::pair{write(n, d), write(2LL * n, 2LL * d)};
                case 1:
                    return std::pair{write(n, d), write(n + 1LL, d + 1LL)};
                case 2:
                    return std::pair{write(large - 1, large), write(large, large + 1LL)};
                default:
                    return std::pair{write(n, d), write(number(), number())};
            }
        };
        const auto inches = [](const std::string& text) -> std::optional<double> {
            const std::size_t slash = text.find('/');
            if (slash == std::string::npos) return TryTextToDouble(text);
            const auto n = TryTextToDouble(text.substr(0, slash));
            const auto d = TryTextToDouble(text.substr(slash + 1));
            if (!n || !d || *d == 0.0) return std::nullopt;
            return *n / *d;
        };
        for (int i = 0; i < 20000; ++i) {
            auto [a, b] = i % 2 == 0 ? decimals() : fractions();
            if (pick(0, 1) == 0) std::swap(a, b);
            const std::string line = a + (pick(0, 1) == 0 ? " - " : " ~ ") + b;
            GeneralTolerances t = FullTable();
            const Reading r = ReadLine(line, false, KindChoice::Auto, t);
            const auto first = inches(a);
            const auto second = inches(b);
            // A dash before a value other than zero less than half the first is no limits.
            if (line.find(" - ") != std::string::npos && first && second && *second > 0 &&
                2 * *second < *first) {
                QVERIFY(r.problem && r.problem->error == NotationError::FarDashedValues);
                continue;
            }
            const bool swapped = first && second && *first < *second;
            const std::string& upper = swapped ? b : a;
            const std::string& lower = swapped ? a : b;
            std::string read;
            if (r.inputs) read = r.inputs->dimension + " " + r.inputs->lowerDimension;
            QCOMPARE(Q(read), Q(upper + " " + lower));
        }
    }

    // The line is looked at eight, or four, bytes at a time for what changes it: an inch mark,
    // a tab, a full-width form, a NUL or a byte that is no UTF-8 counts wherever it stands, in
    // lines of every length around those steps.
    void eachByteCountsWhereverItStands() {
        const std::string digits = "1.2345678901234567890";
        const auto read = [](const std::string& line) {
            GeneralTolerances t = FullTable();
            return Describe(ReadLine(line, false, KindChoice::Auto, t));
        };
        for (std::size_t length = 1; length <= digits.size(); ++length) {
            const std::string value = digits.substr(0, length);
            for (const std::string tail : {"", " MAX", " +.01 -.02"}) {
                const QString plain = read(value + tail);
                for (const char* mark : {"\"", "\u2033", "\u201D", "in", "IN"})
                    QCOMPARE(read(value + mark + tail), plain);
                if (!tail.empty()) {
                    std::string tab = value + tail;
                    tab[length] = '\t';
                    QCOMPARE(read(tab), plain);
                }
                for (std::size_t at = 0; at < length; ++at) {
                    std::string line = value + tail;
                    if (line[at] != '.') {
                        std::string wide = line;
                        // The full-width digit: EF BC 90 + d.
                        wide.replace(
                            at, 1,
                            std::string("\xEF\xBC") + static_cast<char>('\x90' + (line[at] - '0')));
                        QCOMPARE(read(wide), plain);
                    }
                    line[at] = '\0';
                    QCOMPARE(read(line), QStringLiteral("error NulByte"));
                    line[at] = '\xFF';
                    QCOMPARE(read(line), QStringLiteral("error InvalidUtf8"));
                }
            }
        }
    }

    void validUtf8LengthStopsAtTheFirstBadByte() {
        for (std::size_t length = 1; length <= 20; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'a');
                text[at] = '\0';  // NUL is valid UTF-8
                QCOMPARE(ValidUtf8Length(text), length);
                text.replace(at, 1, "\u00B1");
                QCOMPARE(ValidUtf8Length(text), length + 1);
                text.replace(at, 2, "\xC2");  // a lead byte without its continuation
                QCOMPARE(ValidUtf8Length(text), at);
            }
        }
    }

    void lineFaults() {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, cut);
        QFETCH(QString, expected);
        GeneralTolerances t = FullTable();
        const Reading r =
            ReadLine(std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), cut,
                     KindChoice::Auto, t);
        QCOMPARE(Describe(r), Expected(expected));
    }
};

QTEST_APPLESS_MAIN(TestNotation)
#include "test_notation.moc"
