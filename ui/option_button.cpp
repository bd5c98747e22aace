#include "ui/option_button.h"

namespace tolvane::ui {

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    setAutoExclusive(false);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_turningOn) return;
        m_turningOn = false;
        emit turnedOn();
    });
}

void OptionButton::setOn() {
    if (QWidget* frame = parentWidget()) {
        for (OptionButton* other : frame->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly))
            if (other != this) other->setChecked(false);
    }
    setChecked(true);
}

void OptionButton::nextCheckState() {
    if (isChecked()) return;
    setOn();
    m_turningOn = true;
}

void TurnOffThenEnable(std::initializer_list<OptionButton*> options, bool enabled) {
    for (OptionButton* option : options) option->setChecked(false);
    for (OptionButton* option : options) option->setEnabled(enabled);
}

}  // namespace tolvane::ui
