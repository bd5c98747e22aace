#include "ui/input_box.h"

#include <QApplication>
#include <QMouseEvent>

namespace tolvane::ui {

QColor ButtonFaceColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::Button);
}

QColor WindowBackgroundColour() {
    return QApplication::palette().color(QPalette::Active, QPalette::Base);
}

InputBox::InputBox(QWidget* parent) : QLineEdit(parent) {
    setWhite();
}

// A palette change is costly (every box relays out and repaints), so the colour the box has is
// not set again.
void InputBox::setBackground(const QColor& colour) {
    if (colour == m_background) return;
    m_background = colour;
    QPalette p = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(group, QPalette::Base, colour);
    setPalette(p);
}

void InputBox::setWhite() {
    m_grey = false;
    setBackground(WindowBackgroundColour());
}

void InputBox::setGrey() {
    m_grey = true;
    setBackground(ButtonFaceColour());
}

bool InputBox::isWhite() const {
    return palette().color(QPalette::Active, QPalette::Base) == WindowBackgroundColour();
}

void InputBox::setTakesInput(bool takesInput) {
    setEnabled(takesInput);
    if (takesInput) {
        setWhite();
    } else {
        setGrey();
    }
}

void InputBox::mouseReleaseEvent(QMouseEvent* event) {
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit mouseClicked();
}

// A new palette (a theme changed while the window is open) gives the box the new colour of its
// state, so it never keeps an old background under the new text colour.
void InputBox::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() != QEvent::PaletteChange) return;
    if (m_grey) {
        setGrey();
    } else {
        setWhite();
    }
}

void EmptyBox(InputBox* box) {
    if (!box->text().isEmpty()) box->clear();
}

void ClearBox(InputBox* box, bool takesInput) {
    EmptyBox(box);
    box->setTakesInput(takesInput);
}

ResultBox::ResultBox(QWidget* parent) : InputBox(parent) {
    setReadOnly(true);
}

}  // namespace tolvane::ui
