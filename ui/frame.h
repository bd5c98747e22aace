#pragma once
// A frame (group box) whose disabling makes its whole content inoperable — mouse, keyboard and
// Tab focus — while every control inside keeps and shows its own enabled state.

#include <QGroupBox>

namespace tolvane::ui {

class Frame : public QGroupBox {
    Q_OBJECT
public:
    Frame(const QString& caption, QWidget* parent);

    void setFrameEnabled(bool enabled);
    bool isFrameEnabled() const { return m_enabled; }

    // False when the widget lies inside a disabled frame (at any depth).
    static bool IsOperable(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshFocus();

    bool m_enabled = true;
};

}  // namespace tolvane::ui
