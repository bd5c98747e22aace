#pragma once
// An option button, exclusive among the option buttons of its frame, that can also be all off
// (Qt's auto-exclusive buttons refuse to turn the last one off).

#include <QRadioButton>
#include <initializer_list>

namespace tolvane::ui {

class OptionButton : public QRadioButton {
    Q_OBJECT
public:
    OptionButton(const QString& caption, QWidget* parent);

    // Turns this option on and the others of its frame off; runs no handler.
    void setOn();

signals:
    // The user turned this option on (a click, or the space key). A click on an option that is
    // already on changes nothing and is not reported.
    void turnedOn();

protected:
    void nextCheckState() override;

private:
    bool m_turningOn = false;
};

// Each option turned off, then enabled or disabled; no handler runs.
void TurnOffThenEnable(std::initializer_list<OptionButton*> options, bool enabled);

}  // namespace tolvane::ui
