/*
 * Builds the help windows from one class and a design record for each. An Open function passes its
 * design to ui::OpenModal, the HelpWindow constructor places the box and button from it, and
 * HelpText reads the text. The design's name is both the window's name and the resource file's
 * name, so the two must change together.
 */
#include "shell/help_windows.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

#include "shell/resources.h"

namespace tolvane {

namespace {

constexpr int kBoxLeft = 120;
constexpr int kBoxTop = 120;
constexpr int kButtonWidth = 975;
constexpr int kButtonHeight = 375;
constexpr int kWindowLeft = 750;
constexpr int kWindowTop = 1335;

}  // namespace

// Values go in by position, in the struct's order. The box ends at 120 + 2775 = 2895, above the
// button, which runs from 3000 to 3375 inside the height of 3480.
const HelpWindowDesign kBasisHelp{
    "frm02", "ヘルプ -基準と免責", 6270, 3480, "Text1", 6015, 2775, "cdmh01", 2640, 3000};
const HelpWindowDesign kKindsHelp{"frm03", "ヘルプ -換算種別", 6270, 3480, "Text1", 6015,
                                  2775,    "cmdh02",           2640, 3000};
const HelpWindowDesign kDecimalHelp{
    "frm12", "ヘルプ -少数表示寸法換算", 11325, 5835, "txth11", 11055, 5175, "cmdh12", 5160, 5400};
const HelpWindowDesign kFractionHelp{
    "frm22", "ヘルプ -分数表示寸法の換算", 11460, 6450, "Text1", 11175, 5775, "cmdh22", 5280, 6000};

QString HelpText(const char* windowName) {
    LoadShellResources();
    QFile file(QStringLiteral(":/help/%1.txt").arg(QString::fromUtf8(windowName)));
    // Without the Text flag the CR LF line ends stay as stored. A file that cannot be opened gives
    // an empty text, and the window still opens with an empty box.
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

HelpWindow::HelpWindow(QWidget* owner, const HelpWindowDesign& design)
    : ModalWindow(owner, design.name, QString::fromUtf8(design.caption), design.clientWidth,
                  design.clientHeight, false) {
    m_text = new QPlainTextEdit(this);
    ui::Place(m_text, design.textBox, kBoxLeft, kBoxTop, design.boxWidth, design.boxHeight);
    m_text->setReadOnly(true);
    // Must follow setReadOnly, which sets these flags itself and would drop selection by keyboard.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Nothing is out of reach without this bar, as lines wrap at the box width.
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_text->setPlainText(HelpText(design.name));
    m_text->moveCursor(QTextCursor::Start);
    m_text->verticalScrollBar()->setValue(0);

    m_close = ui::MakeButton(this, design.closeButton, QStringLiteral("閉じる"), design.buttonLeft,
                             design.buttonTop, kButtonWidth, kButtonHeight);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);

    ui::MoveTo(this, kWindowLeft, kWindowTop);
}

void OpenBasisHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kBasisHelp);
}
void OpenKindsHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kKindsHelp);
}
// Takes just the owner, so ProgramWindows can hand it to DecimalWindow as its help callback.
void OpenDecimalHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kDecimalHelp);
}
void OpenFractionHelp(QWidget* owner) {
    ui::OpenModal<HelpWindow>(owner, kFractionHelp);
}

}  // namespace tolvane
