#include "ui/frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace tolvane::ui {
namespace {

constexpr const char* kSavedFocusPolicy = "tolvaneSavedFocusPolicy";
constexpr int kCaptionLeft = 6;  // pixels from the frame's left edge

// One application-wide filter swallows input meant for controls inside disabled frames.
class InoperableInputFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::Shortcut:
                if (watched->isWidgetType() && !Frame::IsOperable(static_cast<QWidget*>(watched)))
                    return true;
                break;
            default:
                break;
        }
        return false;
    }
};

void InstallFilterOnce() {
    static InoperableInputFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new InoperableInputFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace

Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    InstallFilterOnce();
}

bool Frame::IsOperable(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        if (const auto* frame = qobject_cast<const Frame*>(w); frame && !frame->m_enabled)
            return false;
        if (w->isWindow()) break;
    }
    return true;
}

void Frame::setFrameEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    refreshFocus();
    update();
}

// Controls inside a disabled frame leave the Tab chain; they get their own policy back when
// every frame around them is enabled again.
void Frame::refreshFocus() {
    for (QWidget* child : findChildren<QWidget*>()) {
        const QVariant saved = child->property(kSavedFocusPolicy);
        const bool operable = IsOperable(child);
        if (operable && saved.isValid()) {
            child->setFocusPolicy(static_cast<Qt::FocusPolicy>(saved.toInt()));
            child->setProperty(kSavedFocusPolicy, QVariant());
        } else if (!operable && !saved.isValid()) {
            child->setProperty(kSavedFocusPolicy, static_cast<int>(child->focusPolicy()));
            child->setFocusPolicy(Qt::NoFocus);
            if (child->hasFocus()) child->clearFocus();
        }
    }
}

// Drawn as a classic frame: an etched border whose top line runs through the middle of the
// caption, so controls placed just under the caption stay clear of the border.
void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette::ColorGroup group = m_enabled ? QPalette::Active : QPalette::Disabled;
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect border = rect().adjusted(0, top, -2, -2);
    painter.setPen(palette().color(group, QPalette::Mid));
    painter.drawRect(border);
    painter.setPen(palette().color(group, QPalette::Light));
    painter.drawRect(border.translated(1, 1));

    const QString caption = title();
    if (caption.isEmpty()) return;
    const QRect text(kCaptionLeft, 0, metrics.horizontalAdvance(caption), metrics.height());
    painter.fillRect(text, palette().color(group, QPalette::Window));
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

}  // namespace tolvane::ui
