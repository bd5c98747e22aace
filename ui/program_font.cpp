#include "ui/program_font.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPointer>
#include <QWidget>

namespace tolvane::ui {
namespace {

// Fusion is the program's own style, set before QApplication reads QT_STYLE_OVERRIDE and
// -style, so a style the user names there still wins and none is forced after start-up.
void ChooseDefaultStyle() {
    if (qEnvironmentVariableIsEmpty("QT_STYLE_OVERRIDE")) qputenv("QT_STYLE_OVERRIDE", "Fusion");
}

// Runs inside the QApplication constructor; kept in this file, which every window program links.
Q_COREAPP_STARTUP_FUNCTION(ChooseDefaultStyle)

// A window that sets no font of its own takes the program font, every property set, when it is
// first polished, before it shows.
class HoldFontFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Polish && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && !widget->testAttribute(Qt::WA_SetFont)) {
                QFont held = ProgramFont();
                held.setResolveMask(QFont::AllPropertiesResolved);
                widget->setFont(held);
            }
        }
        return false;
    }
};

}  // namespace

QString ProgramFontFamily() {
    static const QString family = [] {
        for (const QString& installed : {QStringLiteral("VL Gothic"), QStringLiteral("IPAGothic")})
            if (QFontDatabase::hasFamily(installed)) return installed;
        return QString::fromUtf8(kProgramFontFamily);
    }();
    return family;
}

QFont ProgramFont() {
    QFont font(ProgramFontFamily(), kProgramFontPoints);
    font.setStyleHint(QFont::TypeWriter);
    font.setWeight(QFont::Normal);  // resolved, so a child of a bold caption stays normal
    return font;
}

QFont BoldProgramFont() {
    QFont font = ProgramFont();
    font.setBold(true);
    return font;
}

void SetUpApplication() {
    // Only reached when neither installed family is there.
    QFont::insertSubstitutions(
        QString::fromUtf8(kProgramFontFamily),
        {QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")});
    QApplication::setFont(ProgramFont());
    static QPointer<HoldFontFilter> filter;  // one for each application object
    if (filter.isNull()) {
        filter = new HoldFontFilter(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace tolvane::ui
