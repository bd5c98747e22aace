// Every window of the program as a desktop theme and the keyboard meet it: a platform theme's
// font and dark palette arriving after the window is up, and Enter on each of its buttons.
#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "decimal/decimal_window.h"
#include "fraction/fraction_window.h"
#include "shell/help_windows.h"
#include "shell/main_window.h"
#include "shell/version_window.h"
#include "tests/panel_layout_access.h"
#include "ui/program_font.h"

using namespace tolvane;

namespace {

// The window so named, showing what it can show: a converter with its memo (limit dimensions
// chosen) and both panels' rows, so every kind of control is in view.
std::unique_ptr<QWidget> MakeWindow(const QString& name) {
    if (name == "frm01") return std::make_unique<MainWindow>(WindowOpeners{});
    if (name == "frm11") {
        auto window = std::make_unique<DecimalWindow>(nullptr, nullptr);
        window->findChild<QAbstractButton*>("opt_dt12")->click();
        PanelLayoutAccess::ShowConverted(*window, PanelLayout::Asymmetric);
        PanelLayoutAccess::ShowRaw(*window, PanelLayout::Asymmetric);
        return window;
    }
    if (name == "frm21") {
        auto window = std::make_unique<FractionWindow>(nullptr, nullptr);
        window->findChild<QAbstractButton*>("opt_dt22")->click();
        PanelLayoutAccess::ShowConverted(*window, ConvertedLayout::AsymmetricOrLimits);
        PanelLayoutAccess::ShowRaw(*window, RawLayout::Asymmetric);
        return window;
    }
    if (name == "frm03") return std::make_unique<HelpWindow>(nullptr, kKindsHelp);
    return std::make_unique<VersionWindow>(nullptr);
}

void AddWindowRows() {
    QTest::addColumn<QString>("name");
    for (const char* name : {"frm01", "frm11", "frm21", "frm03", "frm04"})
        QTest::newRow(name) << QString::fromLatin1(name);
}

// A dark colour scheme as a platform theme gives it: light text on dark backgrounds.
QPalette DarkPalette() {
    const QColor white(Qt::white);
    QPalette dark(white, QColor(0x42, 0x42, 0x45), QColor(0x97, 0x97, 0x97),
                  QColor(0x30, 0x2f, 0x2e), QColor(0x4a, 0x49, 0x47), white, white,
                  QColor(0x3d, 0x3d, 0x3d), QColor(0x22, 0x20, 0x20));
    dark.setColor(QPalette::ButtonText, white);
    return dark;
}

double Luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour a control's text is drawn on: its own filled background, or that of the nearest
// container that fills one, or the window's.
QColor BackgroundBehind(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow()) return w->palette().color(QPalette::Window);
    return {};
}

// How far a control's text stands out from what it is drawn on; 0 for a control without text
// of its own.
double TextContrast(const QWidget* widget) {
    const QPalette& palette = widget->palette();
    if (qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget))
        return Contrast(palette.color(QPalette::Text), palette.color(QPalette::Base));
    if (qobject_cast<const QPushButton*>(widget))
        return Contrast(palette.color(QPalette::ButtonText), palette.color(QPalette::Button));
    const auto* label = qobject_cast<const QLabel*>(widget);
    const auto* button = qobject_cast<const QAbstractButton*>(widget);
    const auto* group = qobject_cast<const QGroupBox*>(widget);
    const bool hasText = (label && !label->text().isEmpty()) ||
                         (button && !button->text().isEmpty()) ||
                         (group && !group->title().isEmpty());
    if (!hasText) return 0;
    return Contrast(palette.color(QPalette::WindowText), BackgroundBehind(widget));
}

}  // namespace

class TestAllWindows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { ui::SetUpApplication(); }

    // Put back what a test's theme changed: the application font, its per-class fonts, the
    // palette.
    void cleanup() {
        QApplication::setPalette(QPalette());
        QApplication::setFont(ui::ProgramFont());
    }

    void aThemeChangesNeitherTheFontNorTheReadability_data() { AddWindowRows(); }
    void aThemeChangesNeitherTheFontNorTheReadability() {
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = MakeWindow(name);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));

        // As a platform theme applies its settings once the event loop runs: a font for the
        // whole application and for each kind of control, and a dark palette.
        const QFont themeFont(QStringLiteral("DejaVu Sans"), 12);
        QApplication::setFont(themeFont);
        for (const char* kind : {"QLabel", "QPushButton", "QLineEdit", "QGroupBox", "QRadioButton",
                                 "QCheckBox", "QMenuBar", "QMenu", "QPlainTextEdit"})
            QApplication::setFont(themeFont, kind);
        QApplication::setPalette(DarkPalette());
        QCoreApplication::processEvents();  // the change reaches the controls through events

        QList<QWidget*> widgets = window->findChildren<QWidget*>();
        widgets.prepend(window.get());
        int withText = 0;
        for (const QWidget* w : widgets) {
            const QString who = w->objectName() + " " + w->metaObject()->className();
            QVERIFY2(w->font().family() == ui::ProgramFontFamily(), qPrintable(who));
            QVERIFY2(w->font().pointSize() == ui::kProgramFontPoints, qPrintable(who));
            // Disabled text is meant to be faint; every other text must read.
            if (!w->isVisibleTo(window.get()) || !w->isEnabled()) continue;
            if (const auto* frame = qobject_cast<const ui::Frame*>(w);
                frame && !frame->isFrameEnabled())
                continue;
            const double contrast = TextContrast(w);
            if (contrast == 0) continue;
            ++withText;
            QVERIFY2(contrast >= 4.5, qPrintable(who + " contrast " + QString::number(contrast)));
        }
        QVERIFY(withText > 0);
    }

    void enterPressesEveryButton_data() { AddWindowRows(); }
    void enterPressesEveryButton() {
        QFETCH(QString, name);
        const std::unique_ptr<QWidget> window = MakeWindow(name);
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
        QVERIFY(!buttons.isEmpty());
        for (QPushButton* button : buttons) {
            // Nothing opens or closes: only the press itself is counted.
            QObject::disconnect(button, &QAbstractButton::clicked, nullptr, nullptr);
            QSignalSpy clicks(button, &QAbstractButton::clicked);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
            QVERIFY2(clicks.count() == 1, qPrintable(button->objectName()));
        }
    }
};

QTEST_MAIN(TestAllWindows)
#include "test_all_windows.moc"
