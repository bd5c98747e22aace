#include "ui/frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace tolvane::ui {
namespace {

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

// The outline that QPainter::drawRect gives with a one-pixel pen (rect.size() plus one pixel
// each way), filled as four lines: the same pixels, for a fraction of the stroking cost.
void FillOutline(QPainter& painter, const QRect& rect, const QColor& colour) {
    const int width = rect.width() + 1;
    const int height = rect.height() + 1;
    painter.fillRect(QRect(rect.left(), rect.top(), width, 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top() + rect.height(), width, 1), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), 1, height), colour);
    painter.fillRect(QRect(rect.left() + rect.width(), rect.top(), 1, height), colour);
}

void InstallFilterOnce() {
    static InoperableInputFilter* filter = nullptr;
    if (filter == nullptr) {
        filter = new InoperableInputFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace

// Assistive technology names the group by its own caption, without the blanks that pad it on
// the border, whatever frame holds it.
Frame::Frame(const QString& caption, QWidget* parent) : QGroupBox(caption, parent) {
    InstallFilterOnce();
    setAccessibleName(caption.trimmed());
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

Frame::SavedFocus* Frame::FindSaved(const QWidget* widget) {
    for (QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
        if (auto* frame = qobject_cast<Frame*>(w)) {
            for (SavedFocus& saved : frame->m_saved)
                if (saved.first == widget) return &saved;
        }
        if (w->isWindow()) break;
    }
    return nullptr;
}

// Controls inside a disabled frame leave the Tab chain; they get their own policy back when
// every frame around them is enabled again. The policy is kept by the frame that took it.
void Frame::refreshFocus() {
    for (QWidget* child : findChildren<QWidget*>()) {
        SavedFocus* saved = FindSaved(child);
        const bool operable = IsOperable(child);
        if (operable && saved != nullptr) {
            child->setFocusPolicy(saved->second);
            saved->first.clear();
        } else if (!operable && saved == nullptr) {
            m_saved.emplace_back(child, child->focusPolicy());
            child->setFocusPolicy(Qt::NoFocus);
            if (child->hasFocus()) child->clearFocus();
        }
    }
    // Entries given back, or of controls gone, are dropped.
    std::erase_if(m_saved, [](const SavedFocus& saved) { return saved.first.isNull(); });
}

void Frame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) m_captionWidth = -1;
    QGroupBox::changeEvent(event);
}

// Drawn as a classic frame: an etched border whose top line runs through the middle of the
// caption, so controls placed just under the caption stay clear of the border.
void Frame::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPalette::ColorGroup group = m_enabled ? QPalette::Active : QPalette::Disabled;
    const QFontMetrics metrics(font());
    const int top = metrics.height() / 2;
    const QRect border = rect().adjusted(0, top, -2, -2);
    FillOutline(painter, border, palette().color(group, QPalette::Mid));
    FillOutline(painter, border.translated(1, 1), palette().color(group, QPalette::Light));

    const QString caption = title();
    if (caption.isEmpty()) return;
    if (m_captionWidth < 0 || caption != m_measuredCaption) {
        m_measuredCaption = caption;
        m_captionWidth = metrics.horizontalAdvance(caption);
    }
    const QRect text(kCaptionLeft, 0, m_captionWidth, metrics.height());
    painter.fillRect(text, palette().color(group, QPalette::Window));
    painter.setPen(palette().color(group, QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);
}

}  // namespace tolvane::ui
