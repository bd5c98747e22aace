// What tolvane-convert prints for a line equals what the real window shows when the same inputs
// are typed and clicked: the converted and unconverted texts by their row captions, the method,
// or the message. These rows guard the converter's digits.
#include <QCheckBox>
#include <QLabel>
#include <QtTest>

#include "decimal/decimal_window.h"
#include "fraction/fraction_window.h"
#include "lists/batch_rows.h"
#include "tests/message_recorder.h"
#include "ui/program_font.h"

using namespace tolvane;
using namespace tolvane::lists;
using namespace tolvane::ui;

namespace {

// The length is passed on because a string_view need not end in a NUL; the bytes are decoded as
// UTF-8.
QString Q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The meaning of a row as its caption names it, in either window.
QString FieldOfCaption(const QString& caption) {
    // Several captions share one name, since the windows word them differently: "±公差値 ：" and "±公差
    // ：" both become "tolerance". The keys must match a label's text to the last blank and
    // full-width colon.
    static const QMap<QString, QString> kFields{
        {"寸法値 ：", "dimension"}, {"±公差値 ：", "tolerance"}, {"±公差 ：", "tolerance"},
        {"+公差値 ：", "plus"},     {"+公差 ：", "plus"},        {"-公差値 ：", "minus"},
        {"-公差 ：", "minus"},      {"上限値 ：", "upper"},      {"下限値 ：", "lower"},
        {"MAX値 ：", "max"},        {"MIN値 ：", "min"}};
    // A caption missing from the table comes back inside its own marker, so the comparison fails
    // and its output shows which caption is new.
    return kFields.value(caption, "caption '" + caption + "'");
}

// "converted: dimension=31.24 tolerance=0.51 | method | raw: dimension=31.242 ..." or the
// message, as a row gives it ...
// What the row adds to the window's texts is taken off first: the text of the line at fault after
// the message, the note after the method.
QString FromRow(Row row, const Reading& reading) {
    // The row is a copy, so trimming it here leaves the caller's row as the converter filled it.
    // The line break belongs to the text taken off; a message without the fault text after it
    // stays whole.
    const std::string fault = "\n" + FaultText(reading);
    if (row.error.ends_with(fault)) row.error.resize(row.error.size() - fault.size());
    const std::string note = " (" + reading.note + ")";
    // Without the check for an empty note, " ()" would be searched for.
    if (!reading.note.empty() && row.result.method.ends_with(note))
        row.result.method.resize(row.result.method.size() - note.size());
    // A message stands for the whole row, so values are compared only when there is none. The
    // window side, Driver::shown, decides in the same order.
    if (!row.error.empty()) return "message: " + Q(row.error);
    // Empty values are left out and the rest sorted by text, so the order of kFieldNames need not
    // match the order of a window's rows.
    const auto panel = [](const std::array<std::string, kFieldCount>& values) {
        QStringList parts;
        for (std::size_t i = 0; i < kFieldCount; ++i)
            if (!values[i].empty()) parts << Q(kFieldNames[i]) + "=" + Q(values[i]);
        parts.sort();
        return parts.join(' ');
    };
    return "converted: " + panel(row.result.converted) + " | " + Q(row.result.method) +
           " | raw: " + panel(row.result.raw);
}

// ... and as a window shows it.
struct Panels {
    // The stem of the control names: shown puts "txt_" or "lbl_" before it and a row's digit after
    // it, so "out1_1" and row "2" give "txt_out1_12" and "lbl_out1_12". The method below is a full
    // control name instead.
    QString converted;  // "lbl_out1_1" or "lbl_ans2"
    QStringList convertedRows;
    QString method;
    QString raw;
    QStringList rawRows;
};
// The method's box has the stem of the converted rows with a 5 after it. It stays out of the row
// list, or its text would be taken for a value.
const Panels kDecimalPanels{
    "out1_1", {"1", "2", "3", "4"}, "txt_out1_15", "out2_1", {"1", "2", "3", "4"}};
// The converted panel has more rows here than the unconverted one, and their digits skip 5. The
// digits are parts of control names, not positions.
const Panels kFractionPanels{
    "ans2", {"1", "2", "3", "4", "6", "7"}, "txt_ans28", "tra2", {"1", "2", "3", "4"}};

// Works one window through its child controls, found by object name. It holds only a reference, so
// the window has to outlive it.
struct Driver {
    QWidget& window;

    template <typename T = QWidget>
    T* get(const QString& name) const {
        // The lookup goes by type as well as name: a control of the right name but another class
        // counts as not found.
        T* found = window.findChild<T*>(name);
        // qFatal ends the whole test program, so a renamed control is reported by name and the
        // null pointer is never used.
        if (found == nullptr) qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Steps as in the window tests: "name" clicks the control, "name=text" clicks into the box
    // and types the text.
    void run(const QStringList& steps) const {
        for (const QString& step : steps) {
            // Only the first "=" separates, so whatever follows it is typed as it stands.
            const qsizetype eq = step.indexOf('=');
            QWidget* w = get(eq < 0 ? step : step.left(eq));
            // QTest clicks the middle of a widget by default, which on a wide check box or radio
            // button can lie beyond its text, where a click does nothing. Six pixels from the left
            // edge meets the indicator.
            if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
                QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
            } else {
                QTest::mouseClick(w, Qt::LeftButton);
            }
            // The text goes in key by key, so the box's own key handling takes part as it does for
            // a user. Nothing is cleared first; each data row starts with a new window.
            if (eq >= 0) QTest::keyClicks(w, step.mid(eq + 1));
        }
    }
    // Once a message has been shown, the last one is the result and the panels are not read. Its
    // carriage returns become line feeds to compare equal with the row's text.
    QString shown(const Panels& p, const std::vector<MessageId>& messages) const {
        if (!messages.empty()) {
            QString text = Q(MessageFor(messages.back()).text);
            return "message: " + text.replace('\r', '\n');
        }
        const auto panel = [&](const QString& stem, const QStringList& rows) {
            QStringList parts;
            for (const QString& row : rows) {
                const auto* box = get<InputBox>("txt_" + stem + row);
                // isHidden tells whether the box itself was hidden, whatever the state of its
                // parents. A box that is showing but empty still counts and gives "name=", which
                // FromRow never writes, so a value the window failed to fill in is noticed.
                if (box->isHidden()) continue;
                // The caption is read after the run, so each value gets the meaning its label has
                // at that moment.
                parts << FieldOfCaption(get<QLabel>("lbl_" + stem + row)->text()) + "=" +
                             box->text();
            }
            parts.sort();
            return parts.join(' ');
        };
        const QString converted = panel(p.converted, p.convertedRows);
        // Not const, because the loop below may rename its one value: beside "max=31.24",
        // "dimension=31.242" becomes "max=31.242". The 9 is the length of "dimension". The tests
        // for a blank restrict this to panels holding a single value.
        QString raw = panel(p.raw, p.rawRows);
        // The fraction window captions the unconverted MAX or MIN value "寸法値 ："; a row gives
        // it the column of its meaning.
        for (const char* single : {"max", "min"})
            if (converted.startsWith(QString(single) + "=") && !converted.contains(" ") &&
                raw.startsWith("dimension=") && !raw.contains(' '))
                raw.replace(0, 9, single);
        return "converted: " + converted + " | " + get<InputBox>(p.method)->text() +
               " | raw: " + raw;
    }
};

QString T(const std::string& s) {
    return Q(s);
}

// The clicks and typing that leave frm11 as the inputs say.
QStringList DecimalSteps(const ConverterInputs& in) {
    // Two limits need no tolerance, so this case returns early. The command button is clicked last
    // here as in the other cases, when every input is in place.
    if (in.limitDimensions)
        return {"opt_dt12", "txt_dim11=" + T(in.dimension), "txt_dim12=" + T(in.lowerDimension),
                "cmd11"};
    // Choices are clicked before the boxes that belong to them are typed into. With a symmetric
    // tolerance, 1.23 and 0.02 give opt_dt11, opt_tt12, txt_dim11=1.23, chk_syn11, txt_syn11=0.02,
    // cmd11.
    QStringList steps{"opt_dt11"};
    if (in.generalTolerance) {
        steps << "opt_tt11"
              << "txt_dim11=" + T(in.dimension);
        // Slot i belongs to the controls numbered i + 1: the second slot, used for two decimals,
        // gives "txt_tg12=0.01" and then "opt_tg12". Slots that are not chosen are neither typed
        // nor clicked.
        for (int i = 0; i < 4; ++i) {
            const auto slot = static_cast<std::size_t>(i);
            if (!in.generalSlots[slot]) continue;
            steps << QStringLiteral("txt_tg1%1=").arg(i + 1) + T(in.generalTexts[slot])
                  << QStringLiteral("opt_tg1%1").arg(i + 1);
        }
    } else if (in.specifiedTolerance) {
        steps << "opt_tt12"
              << "txt_dim11=" + T(in.dimension);
        if (in.symmetric) {
            steps << "chk_syn11"
                  << "txt_syn11=" + T(in.symmetricText);
        } else if (in.oneSided) {
            // The one-sided box is ticked before a side is chosen, and only that side's text is
            // typed. Two zero sides are not one-sided: they go to the last branch, which types
            // both.
            steps << "chk_one11";
            if (in.plusSideOnly)
                steps << "opt_one11"
                      << "txt_ts11=" + T(in.plusText);
            if (in.minusSideOnly)
                steps << "opt_one12"
                      << "txt_ts12=" + T(in.minusText);
        } else {
            steps << "txt_ts11=" + T(in.plusText) << "txt_ts12=" + T(in.minusText);
        }
    } else if (in.maxMin) {
        steps << "opt_tt13" << (in.max ? "opt_mm11" : "opt_mm12") << "txt_dim11=" + T(in.dimension);
    }
    return steps << "cmd11";
}

QStringList FractionSteps(const ConverterInputs& in) {
    if (in.limitDimensions)
        return {"opt_dt22", "txt_dim21=" + T(in.dimension), "txt_dim22=" + T(in.lowerDimension),
                "cmd21"};
    // The same order as in DecimalSteps, on the controls of the fraction window.
    QStringList steps{"opt_dt21"};
    if (in.generalTolerance) {
        // Only the first general slot is used for fractions, whatever the dimension: 7/8 with the
        // table below types 1/64 into txt_tg21.
        steps << "opt_tt21"
              << "txt_dim21=" + T(in.dimension) << "txt_tg21=" + T(in.generalTexts[0])
              << "opt_tg21";
    } else if (in.specifiedTolerance) {
        steps << "opt_tt22"
              << "txt_dim21=" + T(in.dimension);
        // Symmetric or separate input is a choice between two option buttons here, not a check
        // box, so the flag read is symmetricInput and not symmetric.
        if (in.symmetricInput) {
            steps << "opt_ts21"
                  << "txt_ts23=" + T(in.symmetricText);
        } else if (in.oneSided) {
            // One-sided input is a form of separate input, so opt_ts22 comes before the check box.
            steps << "opt_ts22"
                  << "chk_one21";
            if (in.plusSideOnly)
                steps << "opt_one21"
                      << "txt_ts21=" + T(in.plusText);
            if (in.minusSideOnly)
                steps << "opt_one22"
                      << "txt_ts22=" + T(in.minusText);
        } else {
            steps << "opt_ts22"
                  << "txt_ts21=" + T(in.plusText) << "txt_ts22=" + T(in.minusText);
        }
    } else if (in.maxMin) {
        steps << "opt_tt23" << (in.max ? "opt_mm21" : "opt_mm22") << "txt_dim21=" + T(in.dimension);
    }
    return steps << "cmd21";
}

// The decimal slots go by the decimals written: 2.5 takes 0.1, 1.23 takes 0.01, 1.234 takes 0.005.
// The converter and the second reading must both start from this table, or the window would be
// typed another tolerance than the row used.
GeneralTolerances Table() {
    GeneralTolerances t;
    t.decimal = {"0.1", "0.01", "0.005", "0.01"};
    t.fraction = "1/64";
    return t;
}

}  // namespace

// Each line goes two ways. Converter turns it into a row; ReadLine gives the inputs found in it,
// which Driver types into a new window of the line's kind. FromRow and Driver::shown then bring
// both results into one text form for a single comparison.
class TestBatchWindows : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first data row, so the application is set up before any
    // window exists.
    void initTestCase() { SetUpApplication(); }

    void sameTextsAsTheWindow_data() {
        QTest::addColumn<QString>("line");
        // Decimal: every case, each rounding method, and the rules' messages.
        QTest::newRow("decimal general .x") << "2.5";
        QTest::newRow("decimal general .xx") << "1.23";
        QTest::newRow("decimal general .xxx") << "1.234";
        // 3.9624 × 25.4 = 100.64496. Rounded first to 100.645 and then to two decimals it would
        // give 100.65 instead of 100.64.
        QTest::newRow("decimal general .xxxx, nearly a half") << "3.9624";
        QTest::newRow("decimal ± nearest") << "1.23 ±0.02";
        QTest::newRow("decimal ± limits") << "1.23 ±0.005";
        QTest::newRow("decimal ± 4 decimals") << "1.2345 ±0.0001";
        QTest::newRow("decimal + and - nearest") << "1.23 +0.01 -0.05";
        QTest::newRow("decimal + and - limits") << "1.23 +0.003 -0.002";
        QTest::newRow("decimal plus only, nearest") << "1.23 +0.05";
        QTest::newRow("decimal plus only, limits") << "1.005 +.004 -.000";
        QTest::newRow("decimal minus only, limits") << "1.005 -.004";
        QTest::newRow("decimal MAX") << "1.23 MAX";
        QTest::newRow("decimal MIN") << "1.23 MIN";
        QTest::newRow("decimal MIN of a whole number") << "1 min";
        // 6.1811 × 25.4 = 156.99994, so raising the last decimal carries through the nines to 157.
        QTest::newRow("decimal MIN carrying into the whole part") << "6.1811 MIN";
        QTest::newRow("decimal limits nearest") << "1.20 - 1.25";
        QTest::newRow("decimal limits cut and raised") << "1.225 - 1.240";
        QTest::newRow("decimal limits, the cut carries in the text") << "0.96837 - 0.96798";
        QTest::newRow("decimal limits, the raise past a zero") << "2.07268 - 2.07263";
        QTest::newRow("decimal full-width") << "１．２３　±０．０２";
        QTest::newRow("decimal message: too fine") << "1.23 ±0.00002";
        QTest::newRow("decimal message: bad dimension") << "0 ±0.02";
        QTest::newRow("decimal message: not a number") << "1.2a MAX";
        QTest::newRow("decimal message: both sides zero") << "1.23 +0 -.000";
        QTest::newRow("decimal message: MIN with 8 decimals") << "1.12345678 MIN";
        // Fraction: every case and layout, and the rules' messages.
        QTest::newRow("fraction general") << "7/8";
        QTest::newRow("fraction general, mixed number") << "1-3/8";
        QTest::newRow("fraction ±") << "1/3 ±1/64";
        QTest::newRow("fraction + and -") << "7/8 +1/32 -1/16";
        QTest::newRow("fraction plus only") << "7/8 +1/32";
        QTest::newRow("fraction minus only") << "3/4 +0/64 -1/32";
        QTest::newRow("fraction MAX") << "1/3 MAX";
        QTest::newRow("fraction MIN") << "1/3 MIN";
        QTest::newRow("fraction limits with a whole number") << "1-3/4 - 2";
        QTest::newRow("fraction limits") << "15/16 - 3/4";
        // The larger value is typed as the upper limit whichever is written first: 11/8, then 5/4.
        QTest::newRow("fraction limits written low first") << "1 1/4 - 1 3/8";
        QTest::newRow("fraction message: zero denominator") << "7/0 MAX";
        QTest::newRow("fraction message: zero numerator") << "0/8 ±1/64";
        QTest::newRow("fraction message: a decimal beside a fraction") << "7/8 +0.01 -1/64";
        // This line goes to the decimal window with .875 typed for 7/8. The row names that step in
        // a note after the method, which the window lacks and FromRow removes.
        QTest::newRow("a fraction with a decimal tolerance: by its decimal") << "7/8 ±0.01";
        // The drawing's marks and the compact forms change no digit.
        QTest::newRow("marks: 4X Ø, compact ±") << "4X Ø.201±.005";
        QTest::newRow("marks: R and inch marks, + and - joined") << "R1.23\"+.01/-.05\"";
        QTest::newRow("marks: a reference dimension") << "(1.234) REF";
        QTest::newRow("marks: BSC, compact MAX") << "1.23MAX BSC";
        QTest::newRow("marks: fraction, compact ±") << "⌀7/8±1/64 TYP";
        QTest::newRow("marks: fraction MIN, a no-break space") << "SR1/3\u00A0MIN";
    }
    void sameTextsAsTheWindow() {
        QFETCH(QString, line);
        Converter converter(KindChoice::Auto, Table());
        Row row;
        // Named so that it outlives the string_view made from it.
        const QByteArray bytes = line.toUtf8();
        QVERIFY(converter.convert(
            std::string_view(bytes.data(), static_cast<std::size_t>(bytes.size())), false, 1, row));
        // A line refused by a rule still has a kind and goes on to be compared by its message. One
        // without a kind could not be sent to either window, so the test stops with the row's
        // error.
        QVERIFY2(row.kind.has_value(), qPrintable(Q(row.error)));

        // A table of its own, because ReadLine takes it by reference and a setting line may change
        // it.
        GeneralTolerances t = Table();
        const Reading reading = ReadLine(bytes.toStdString(), false, KindChoice::Auto, t);
        // Made before the window, so that messages raised during the steps are recorded.
        MessageRecorder messages;
        QVERIFY(reading.inputs.has_value());
        if (reading.kind == Kind::Decimal) {
            DecimalWindow window(nullptr, {});
            window.show();
            // The window must be on screen before the simulated clicks and keys are sent to it.
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            Driver d{window};
            d.run(DecimalSteps(*reading.inputs));
            QCOMPARE(FromRow(row, reading), d.shown(kDecimalPanels, messages.shown));
        } else {
            FractionWindow window(nullptr, {});
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            Driver d{window};
            d.run(FractionSteps(*reading.inputs));
            QCOMPARE(FromRow(row, reading), d.shown(kFractionPanels, messages.shown));
        }
    }
};

// The windows are widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestBatchWindows)
#include "test_batch_windows.moc"
