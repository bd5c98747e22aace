#pragma once
// The rows of a window test that makes each choice twice, with the mouse and with the Space key:
// the clicks that make the control operable, the control, and how it is chosen.

#include <QCheckBox>
#include <QRadioButton>
#include <QStringList>
#include <QtTest>
#include <utility>

namespace tolvane::choices {

using Rows = QList<std::pair<QStringList, const char*>>;

inline void AddRows(const Rows& rows) {
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("mouse");  // or the Space key
    for (const auto& [steps, control] : rows) {
        const QString again = steps.contains(control) ? " again" : "";
        for (bool mouse : {true, false})
            QTest::addRow("%s%s, %s", control, qPrintable(again), mouse ? "mouse" : "Space")
                << steps << QString::fromLatin1(control) << mouse;
    }
}

// A click on the option's or check box's indicator, or Space with the focus on it.
inline void Choose(QWidget* control, bool mouse) {
    if (mouse) {
        QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(6, control->height() / 2));
    } else {
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_Space);
    }
}

}  // namespace tolvane::choices
