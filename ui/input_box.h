#pragma once
// Single-line text boxes: input boxes that are white while they take input and grey
// (the button-face colour) while they do not, and read-only result boxes whose text can be
// selected and copied.

#include <QLineEdit>

namespace tolvane::ui {

QColor ButtonFaceColour();        // the system's button-face colour: a box that takes no input
QColor WindowBackgroundColour();  // the system's window-background colour: a box that does

class InputBox : public QLineEdit {
    Q_OBJECT
public:
    explicit InputBox(QWidget* parent);

    void setWhite();
    void setGrey();
    bool isWhite() const;

    // Enabled and white, or disabled and grey.
    void setTakesInput(bool takesInput);

signals:
    // A click with the mouse into the box (not reaching it with the keyboard).
    void mouseClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void setBackground(const QColor& colour);

    bool m_grey = false;
    QColor m_background;  // the colour last given to the box
};

// Empties the box; one already empty is left untouched.
void EmptyBox(InputBox* box);

// Cleared, then enabled and white or disabled and grey.
void ClearBox(InputBox* box, bool takesInput);

// A result box: read-only, its text selectable.
class ResultBox : public InputBox {
    Q_OBJECT
public:
    explicit ResultBox(QWidget* parent);
};

}  // namespace tolvane::ui
