#include "ui/option_button.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <algorithm>

namespace tolvane::ui {
namespace {

// Qt announces a button that is not auto-exclusive as a check box; an option button is a
// radio button, checked or not, and its action is the user's click.
class OptionAccessible : public QAccessibleWidget {
public:
    explicit OptionAccessible(OptionButton* option)
        : QAccessibleWidget(option, QAccessible::RadioButton) {}

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = true;
        state.checked = option()->isChecked();
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name && option()->accessibleName().isEmpty())
            return option()->text();
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (option()->isEnabled()) names.prepend(toggleAction());
        return names;
    }

    void doAction(const QString& action) override {
        if (action == toggleAction() || action == pressAction()) {
            option()->click();
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    OptionButton* option() const { return static_cast<OptionButton*>(widget()); }
};

QAccessibleInterface* OptionAccessibleFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(OptionButton::staticMetaObject.className()))
        return new OptionAccessible(static_cast<OptionButton*>(object));
    return nullptr;
}

// The options of the frame that the user can choose now, top to bottom, then left to right.
QList<OptionButton*> ChoosableOptions(QWidget* frame) {
    QList<OptionButton*> options;
    for (OptionButton* option : frame->findChildren<OptionButton*>(Qt::FindDirectChildrenOnly))
        if (option->isVisible() && option->isEnabled() && option->focusPolicy() != Qt::NoFocus)
            options.append(option);
    std::stable_sort(options.begin(), options.end(), [](OptionButton* a, OptionButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return options;
}

}  // namespace

OptionButton::OptionButton(const QString& caption, QWidget* parent)
    : QRadioButton(caption, parent) {
    static const bool announcedAsRadio = [] {
        QAccessible::installFactory(OptionAccessibleFactory);
        return true;
    }();
    Q_UNUSED(announcedAsRadio);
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

// Down and Right go to the next option of the frame, Up and Left to the previous one, round
// from the last to the first; the option reached is chosen by a click, so its handler runs.
void OptionButton::keyPressEvent(QKeyEvent* event) {
    int step = 0;
    switch (event->key()) {
        case Qt::Key_Down:
        case Qt::Key_Right:
            step = 1;
            break;
        case Qt::Key_Up:
        case Qt::Key_Left:
            step = -1;
            break;
        default:
            QRadioButton::keyPressEvent(event);
            return;
    }
    event->accept();
    QWidget* frame = parentWidget();
    if (frame == nullptr) return;
    const QList<OptionButton*> options = ChoosableOptions(frame);
    const qsizetype at = options.indexOf(this);
    if (at < 0 || options.size() < 2) return;
    OptionButton* next = options.at((at + step + options.size()) % options.size());
    next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    next->click();
}

void TurnOffThenEnable(std::initializer_list<OptionButton*> options, bool enabled) {
    for (OptionButton* option : options) option->setChecked(false);
    for (OptionButton* option : options) option->setEnabled(enabled);
}

}  // namespace tolvane::ui
