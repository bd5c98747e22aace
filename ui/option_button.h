#pragma once
// An option button, exclusive among the option buttons of its frame, that can also be all off
// (Qt's auto-exclusive buttons refuse to turn the last one off). Assistive technology meets it
// as a radio button, and the arrow keys move to and choose the next option of its frame.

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
    // The user turned this option on (a click, the space key, an arrow key or an assistive
    // technology's action). A click on an option that is already on changes nothing and is
    // not reported.
    void turnedOn();

protected:
    void nextCheckState() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_turningOn = false;
};

// Each option turned off, then enabled or disabled; no handler runs.
void TurnOffThenEnable(std::initializer_list<OptionButton*> options, bool enabled);

}  // namespace tolvane::ui
