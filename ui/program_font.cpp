#include "ui/program_font.h"

#include <QApplication>
#include <QStyleFactory>

namespace tolvane::ui {

QFont ProgramFont() {
    QFont font(QString::fromUtf8(kProgramFontFamily), kProgramFontPoints);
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
    // Fusion looks the same on every desktop and under the offscreen platform.
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QFont::insertSubstitutions(
        QString::fromUtf8(kProgramFontFamily),
        {QStringLiteral("IPAGothic"), QString::fromUtf8("IPAゴシック"),
         QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("Noto Sans CJK JP")});
    QApplication::setFont(ProgramFont());
}

}  // namespace tolvane::ui
