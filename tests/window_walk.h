#pragma once
// A seeded random walk over a real converter window, as a user makes it: clicks on any visible
// control (disabled ones and those in disabled frames included), typing after a click into a box,
// keyboard-only edits of the box that has the focus, the Tab and Space keys, Execute and Clear.
// After every step the window must be in a state its tables allow: among others, a result stands
// only beside the inputs it was computed from, and the focus stays on a control that takes input.
// A broken rule is reported with the seed, the step and the steps that led there.
// TOLVANE_WALK_SEED and TOLVANE_WALK_STEPS in the environment replace the test's own seed and
// length, to explore further.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QtTest>
#include <cstdint>
#include <random>

#include "tests/message_recorder.h"
#include "ui/controls.h"

namespace tolvane::walk {

struct WalkWindow {
    QWidget* window = nullptr;  // set by WalkNewWindow
    const char* executeButton = nullptr;
    const char* clearButton = nullptr;
    const char* exitButton = nullptr;  // never pressed: it would close the window
    QStringList panelFrames;           // the converted and the unconverted panel
    // The named controls of both panels that each result shows; cleared panels show none.
    QList<QSet<QString>> layouts;
    QStringList goodTexts;  // what the user types: values that convert
    QStringList badTexts;   // and values that do not, besides stray characters
    // The option whose result shows the lower-limit row, and that row's label and box.
    const char* limitsOption = nullptr;
    QStringList lowerRow;
};

// The named controls of a panel row list: prefix + row for each label and each box.
inline QSet<QString> Rows(const QString& labelPrefix, const QString& boxPrefix,
                          std::initializer_list<int> rows) {
    QSet<QString> names;
    for (int row : rows) {
        names << labelPrefix + QString::number(row);
        if (!boxPrefix.isEmpty()) names << boxPrefix + QString::number(row);
    }
    return names;
}

class Walk {
public:
    Walk(const WalkWindow& w, std::uint32_t seed) : m_w(w), m_random(seed) {
        // Execute is judged at its own moment: the panels as it found them, then what it did.
        auto* execute = get<QPushButton>(m_w.executeButton);
        QObject::connect(execute, &QPushButton::pressed, [this] {
            m_panelsAtExecute = panels();
            m_messagesAtExecute = m_recorder.shown.size();
        });
        QObject::connect(execute, &QPushButton::clicked, [this] { judgeExecute(); });
        for (QWidget* child : m_w.window->findChildren<QWidget*>())
            if (IsNamed(child) && child->objectName() != QLatin1String(m_w.exitButton) &&
                !qobject_cast<QLabel*>(child) && !qobject_cast<ui::Frame*>(child))
                m_controls << child;
    }

    // Runs the steps; gives the first broken rule, or an empty text.
    QString run(int steps) {
        for (int i = 0; i < steps; ++i) {
            const std::size_t messagesBefore = m_recorder.shown.size();
            const int executesBefore = m_executes;
            m_log << step();
            if (m_log.size() > 25) m_log.removeFirst();
            QString fault = m_executeFault;
            if (fault.isEmpty() && m_recorder.shown.size() - messagesBefore >
                                       static_cast<std::size_t>(m_executes - executesBefore))
                fault = "a message without Execute";
            if (fault.isEmpty()) fault = stateFault();
            if (const QSet<QString> shown = shownControls(); !shown.isEmpty())
                m_layoutsReached.insert(m_w.layouts.indexOf(shown));
            if (!fault.isEmpty())
                return QStringLiteral("step %1: %2\nlast steps:\n  %3")
                    .arg(i + 1)
                    .arg(fault, m_log.join("\n  "));
        }
        // A walk that never shows some result checks nothing about it.
        for (qsizetype i = 0; i < m_w.layouts.size(); ++i)
            if (!m_layoutsReached.contains(i))
                return QStringLiteral("the walk never showed layout %1: a longer walk needed")
                    .arg(i);
        return {};
    }

private:
    template <typename T = QWidget>
    T* get(const char* name) const {
        T* found = m_w.window->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    }

    static bool IsNamed(const QWidget* w) {
        return !w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"));
    }

    qsizetype pick(qsizetype n) {
        return static_cast<qsizetype>(m_random() % static_cast<std::uint32_t>(n));
    }

    QString randomText() {
        const qsizetype kind = pick(8);
        if (kind < 5) return m_w.goodTexts[pick(m_w.goodTexts.size())];
        if (kind < 7) return m_w.badTexts[pick(m_w.badTexts.size())];
        static const QString kCharacters = QStringLiteral("0123456789./-+E a１／");
        QString text;
        for (qsizetype n = 1 + pick(6); n > 0; --n) text += kCharacters[pick(kCharacters.size())];
        return text;
    }

    // Typed key by key; QTest::keyClicks takes Latin-1 only, and the user also types "１".
    static void Type(QWidget* w, const QString& text) {
        for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), {});
    }

    // A click as the user makes it: on the indicator of an option or check box.
    static void Click(QWidget* w) {
        if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
        } else {
            QTest::mouseClick(w, Qt::LeftButton);
        }
    }

    // Keys typed where the focus is, without a click: text, or an edit of what is there.
    QString keyboardEdit(QWidget* focus) {
        switch (pick(5)) {
            case 0:
                QTest::keyClick(focus, Qt::Key_Backspace);
                return "Backspace";
            case 1: {
                QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
                const QString text = randomText();
                Type(focus, text);
                return "Ctrl+A, keys '" + text + "'";
            }
            case 2:
                QTest::keyClick(focus, Qt::Key_Space);
                return "Space";
            default: {
                const QString text = randomText();
                Type(focus, text);
                return "keys '" + text + "'";
            }
        }
    }

    // A control the user can work: visible, enabled, in no disabled frame, able to take focus.
    static bool Operable(const QWidget* w) {
        return w->isVisible() && w->isEnabled() && ui::Frame::IsOperable(w) &&
               w->focusPolicy() != Qt::NoFocus;
    }

    QWidget* pickControl(bool operable, bool inputBox) {
        QList<QWidget*> candidates;
        for (QWidget* w : m_controls)
            if (w->isVisible() && (!operable || Operable(w)) &&
                (!inputBox || (qobject_cast<ui::InputBox*>(w) && !qobject_cast<ui::ResultBox*>(w))))
                candidates << w;
        return candidates.isEmpty() ? nullptr : candidates[pick(candidates.size())];
    }

    // Mostly what a user does with a form: choices, every box filled in, a value typed over
    // a box's text, Execute; now and then a click on what takes no input, text added to a box,
    // keys alone, Clear.
    QString step() {
        const qsizetype kind = pick(100);
        if (kind < 15) {
            Click(get(m_w.executeButton));
            return "click " + QString::fromLatin1(m_w.executeButton);
        }
        if (kind < 16) {
            Click(get(m_w.clearButton));
            return "click " + QString::fromLatin1(m_w.clearButton);
        }
        if (kind < 26) {
            // Every box that takes input filled in, by click and typing over its text; often
            // Execute then.
            QStringList filled;
            for (QWidget* w : m_controls) {
                auto* box = qobject_cast<ui::InputBox*>(w);
                if (box == nullptr || qobject_cast<ui::ResultBox*>(w) || !Operable(box)) continue;
                const QString text = randomText();
                Click(box);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                Type(box, text);
                filled << box->objectName() + " '" + text + "'";
            }
            if (pick(2) == 0) return "fill " + filled.join(", ");
            Click(get(m_w.executeButton));
            return "fill " + filled.join(", ") + ", click " +
                   QString::fromLatin1(m_w.executeButton);
        }
        // Values typed over from the keyboard alone, then Execute: with a result in view, often,
        // so that results follow one another with no click between them.
        if ((kind >= 26 && kind < 36) || (!shownControls().isEmpty() && pick(2) == 0)) {
            QStringList typed;
            for (qsizetype boxes = 1 + pick(2); boxes > 0; --boxes) {
                QWidget* box = pickControl(true, true);
                if (box == nullptr) break;
                box->setFocus(Qt::TabFocusReason);
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
                const QString text = randomText();
                Type(box, text);
                typed << box->objectName() + " '" + text + "'";
            }
            Click(get(m_w.executeButton));
            return "keyboard over " + typed.join(", ") + ", click " +
                   QString::fromLatin1(m_w.executeButton);
        }
        if (kind < 55 || kind >= 95) {
            QWidget* target = pickControl(kind < 50, false);
            if (target == nullptr) return "nothing to click";
            Click(target);
            return "click " + target->objectName();
        }
        if (kind < 80) {
            QWidget* box = pickControl(true, true);
            if (box == nullptr) return "no box to type in";
            Click(box);
            const bool over = kind < 75;
            if (over) QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            const QString text = randomText();
            Type(box, text);
            return "click " + box->objectName() + (over ? ", type over with '" : ", add '") + text +
                   "'";
        }
        // The keyboard alone: a box reached as Tab reaches it, or Tab pressed a few times; then
        // keys go to whatever has the focus, with no click.
        if (kind < 88) {
            if (QWidget* box = pickControl(true, true)) box->setFocus(Qt::TabFocusReason);
        } else {
            for (qsizetype tabs = pick(4); tabs > 0; --tabs) {
                QWidget* focus = QApplication::focusWidget();
                QTest::keyClick(focus != nullptr ? focus : m_w.window, Qt::Key_Tab);
            }
        }
        QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr) return "no focus";
        if (focus->objectName() == QLatin1String(m_w.exitButton)) return "Tab to Exit, no key";
        return "keyboard to " + focus->objectName() + ", " + keyboardEdit(focus);
    }

    // Exactly one message, with both panels as Execute found them, or exactly one result.
    void judgeExecute() {
        ++m_executes;
        const std::size_t messages = m_recorder.shown.size() - m_messagesAtExecute;
        if (messages == 1) {
            if (panels() != m_panelsAtExecute) m_executeFault = "a message changed the panels";
        } else if (messages == 0) {
            if (shownControls().isEmpty())
                m_executeFault = "Execute showed neither message nor result";
            m_inputsOfResult = inputs();
        } else {
            m_executeFault = "Execute showed two messages";
        }
    }

    // Every control of both panels, its own state: what a message must leave as it was.
    QStringList panels() const {
        QStringList lines;
        for (const QString& frame : m_w.panelFrames) {
            auto* panel = m_w.window->findChild<ui::Frame*>(frame);
            lines << frame + (panel->isFrameEnabled() ? " enabled" : " disabled");
            for (QWidget* w : panel->findChildren<QWidget*>()) {
                if (!IsNamed(w)) continue;
                QString line = w->objectName() + (w->isHidden() ? " hidden" : " shown") +
                               (w->isEnabled() ? " enabled" : " disabled");
                if (auto* box = qobject_cast<ui::InputBox*>(w))
                    line += (box->isWhite() ? " white '" : " grey '") + box->text() + "'";
                if (auto* label = qobject_cast<QLabel*>(w)) line += " '" + label->text() + "'";
                lines << line;
            }
        }
        return lines;
    }

    // What the user has entered: every input box's text, every option and check box.
    QStringList inputs() const {
        QStringList lines;
        for (QWidget* w : m_controls) {
            if (auto* box = qobject_cast<ui::InputBox*>(w); box && !qobject_cast<ui::ResultBox*>(w))
                lines << w->objectName() + " '" + box->text() + "'";
            if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isCheckable())
                lines << w->objectName() + (button->isChecked() ? " on" : " off");
        }
        return lines;
    }

    QSet<QString> shownControls() const {
        QSet<QString> shown;
        for (const QString& frame : m_w.panelFrames)
            for (QWidget* w : m_w.window->findChild<ui::Frame*>(frame)->findChildren<QWidget*>())
                if (IsNamed(w) && !w->isHidden()) shown << w->objectName();
        return shown;
    }

    // The rules that hold after every step.
    QString stateFault() const {
        // Both panels are cleared, or show exactly the rows of one result's layouts.
        const QSet<QString> shown = shownControls();
        if (!shown.isEmpty() && !m_w.layouts.contains(shown)) {
            QStringList names = shown.values();
            names.sort();
            return "the panels show no layout's rows: " + names.join(' ');
        }
        for (const QString& frame : m_w.panelFrames) {
            auto* panel = m_w.window->findChild<ui::Frame*>(frame);
            bool anyShown = false;
            for (auto* box : panel->findChildren<ui::ResultBox*>()) {
                const bool boxShown = !box->isHidden();
                anyShown = anyShown || boxShown;
                if (boxShown && (box->text().isEmpty() || !box->isEnabled() || !box->isWhite()))
                    return box->objectName() + " shown without a text, or not white and enabled";
                if (!boxShown && box->isEnabled()) return box->objectName() + " hidden but enabled";
            }
            if (panel->isFrameEnabled() != anyShown)
                return frame + " enabled while it shows nothing, or the other way";
        }
        // A result stands only beside the inputs it was computed from.
        if (!shown.isEmpty() && inputs() != m_inputsOfResult) {
            const QStringList now = inputs();
            for (qsizetype i = 0; i < now.size(); ++i)
                if (now[i] != m_inputsOfResult.value(i))
                    return "a result beside an input it was not computed from: " + now[i];
        }
        // The focus stays on a control of the window that takes input.
        const QWidget* focus = QApplication::focusWidget();
        if (focus == nullptr || !m_w.window->isAncestorOf(focus) || !Operable(focus))
            return "the focus is on no control that takes input: " +
                   (focus != nullptr ? focus->objectName() : QStringLiteral("none"));
        // An input box takes input exactly while it is white.
        for (auto* box : m_w.window->findChildren<ui::InputBox*>())
            if (!qobject_cast<ui::ResultBox*>(box) && box->isEnabled() != box->isWhite())
                return box->objectName() +
                       (box->isWhite() ? " white and disabled" : " grey and enabled");
        // Option buttons are exclusive within their frame.
        for (auto* frame : m_w.window->findChildren<ui::Frame*>()) {
            int on = 0;
            for (auto* option : frame->findChildren<ui::OptionButton*>(Qt::FindDirectChildrenOnly))
                on += option->isChecked() ? 1 : 0;
            if (on > 1) return frame->objectName() + " has two options on";
        }
        // The lower-limit row is there exactly for limit dimensions.
        const bool limits = get<QAbstractButton>(m_w.limitsOption)->isChecked();
        for (const QString& name : m_w.lowerRow)
            if (m_w.window->findChild<QWidget*>(name)->isHidden() == limits)
                return name + (limits ? " hidden for limit dimensions" : " shown without limits");
        return {};
    }

    const WalkWindow& m_w;
    std::mt19937 m_random;
    ui::MessageRecorder m_recorder;
    QStringList m_panelsAtExecute;
    std::size_t m_messagesAtExecute = 0;
    QString m_executeFault;
    QStringList m_inputsOfResult;  // as the last result found them
    QList<QWidget*> m_controls;
    QStringList m_log;
    int m_executes = 0;
    QSet<qsizetype> m_layoutsReached;
};

// The seeds of a walk test, one _data row each.
inline void AddSeedRows() {
    QTest::addColumn<uint>("seed");
    for (uint seed : {1U, 2U, 3U})
        QTest::newRow(qPrintable(QStringLiteral("seed %1").arg(seed))) << seed;
}

// Opens a new window, walks it with the test's seed and length (or those the environment gives)
// and gives the first broken rule with the seed, or an empty text.
template <typename Window>
QString WalkNewWindow(WalkWindow w, std::uint32_t seed, int steps) {
    const QByteArray givenSeed = qgetenv("TOLVANE_WALK_SEED");
    const QByteArray givenSteps = qgetenv("TOLVANE_WALK_STEPS");
    if (!givenSeed.isEmpty()) seed = givenSeed.toUInt();
    if (!givenSteps.isEmpty()) steps = givenSteps.toInt();
    Window window(nullptr, [](QWidget*) {});
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return "the window did not open";
    w.window = &window;
    const QString fault = Walk(w, seed).run(steps);
    return fault.isEmpty() ? fault : QStringLiteral("seed %1, %2").arg(seed).arg(fault);
}

}  // namespace tolvane::walk
