// Replays a walk of steps on a real converter window, offscreen, and writes after every step the
// state of each of its named controls, so that the browser page's walk is compared with what the
// desktop window shows after the same steps.
// Usage: window_replay frm11|frm21 < steps, one a line, fields split by tabs:
//   click NAME | fill NAME TEXT (a click into the box, Ctrl+A, the text typed) |
//   key Space|Tab|Backspace (to the control that has the focus) | type TEXT (there too)
// Writes one JSON object a step: {"controls": {NAME: [enabled, visible, checked, text, white]},
// "message": "title\ntext" or "", "focus": NAME}.
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QRadioButton>
#include <QTextStream>
#include <QtTest>
#include <cstdio>
#include <memory>

#include "decimal/decimal_window.h"
#include "fraction/fraction_window.h"
#include "tests/message_recorder.h"
#include "ui/window_design.h"

using namespace tolvane;

namespace {

void Type(QWidget* w, const QString& text) {
    for (QChar c : text) QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), {});
}

// A click as the user makes it: on the indicator of an option or check box.
void Click(QWidget* w) {
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    } else {
        QTest::mouseClick(w, Qt::LeftButton);
    }
}

QJsonArray StateOf(QWidget* window, QWidget* w) {
    const auto* frame = qobject_cast<ui::Frame*>(w);
    const bool enabled = frame != nullptr ? frame->isFrameEnabled() && ui::Frame::IsOperable(w)
                                          : w->isEnabled() && ui::Frame::IsOperable(w);
    const auto* button = qobject_cast<QAbstractButton*>(w);
    const auto* box = qobject_cast<ui::InputBox*>(w);
    const auto* label = qobject_cast<QLabel*>(w);
    QString text;
    if (box != nullptr) text = box->text();
    if (label != nullptr) text = label->text();
    return {enabled, w->isVisibleTo(window), button != nullptr && button->isChecked(), text,
            box == nullptr || box->isWhite()};
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2) return 2;
    const QString name = QString::fromLatin1(argv[1]);
    ui::MessageRecorder recorder;
    std::unique_ptr<QWidget> window;
    const design::Window* table = nullptr;
    if (name == "frm11") {
        window = std::make_unique<DecimalWindow>(nullptr, nullptr);
        table = &design::DecimalWindowDesign();
    } else {
        window = std::make_unique<FractionWindow>(nullptr, nullptr);
        table = &design::FractionWindowDesign();
    }
    window->show();
    window->activateWindow();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) return 3;

    QTextStream in(stdin);
    QTextStream out(stdout);
    const auto find = [&](const QString& control) { return window->findChild<QWidget*>(control); };
    while (!in.atEnd()) {
        const QStringList step = in.readLine().split(QLatin1Char('\t'));
        const std::size_t messages = recorder.shown.size();
        if (step[0] == "click") {
            Click(find(step[1]));
        } else if (step[0] == "fill") {
            QWidget* box = find(step[1]);
            Click(box);
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            Type(box, step.value(2));
        } else {
            QWidget* focus = QApplication::focusWidget();
            if (focus == nullptr) focus = window.get();
            if (step[0] == "type") {
                Type(focus, step.value(1));
            } else {
                const Qt::Key key = step[1] == "Space" ? Qt::Key_Space
                                    : step[1] == "Tab" ? Qt::Key_Tab
                                                       : Qt::Key_Backspace;
                QTest::keyClick(focus, key);
            }
        }
        QJsonObject controls;
        for (const design::Control& c : table->controls) {
            const QString control = ui::Caption(c.name);
            controls.insert(control, StateOf(window.get(), find(control)));
        }
        QString message;
        if (recorder.shown.size() > messages) {
            const Message& shown = MessageFor(recorder.shown.back());
            message = ui::Caption(shown.title) + "\n" +
                      QString::fromStdString(design::DisplayText(shown.text));
        }
        const QWidget* focus = QApplication::focusWidget();
        const QJsonObject state{{"controls", controls},
                                {"message", message},
                                {"focus", focus != nullptr ? focus->objectName() : QString()}};
        out << QJsonDocument(state).toJson(QJsonDocument::Compact) << '\n';
        out.flush();
    }
    return 0;
}
