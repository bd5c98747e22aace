#pragma once
// A frame (group box) whose disabling makes its whole content inoperable — mouse, keyboard and
// Tab focus — while every control inside keeps and shows its own enabled state.

#include <QGroupBox>
#include <QPointer>
#include <utility>
#include <vector>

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
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    using SavedFocus = std::pair<QPointer<QWidget>, Qt::FocusPolicy>;

    void refreshFocus();
    // The focus policy that a frame around the widget took from it, if any.
    static SavedFocus* FindSaved(const QWidget* widget);

    bool m_enabled = true;
    // The controls inside that this frame took out of the Tab chain, with their own policies.
    std::vector<SavedFocus> m_saved;
    // The caption's width, measured once for the caption and font it was measured with.
    QString m_measuredCaption;
    int m_captionWidth = -1;
};

}  // namespace tolvane::ui
