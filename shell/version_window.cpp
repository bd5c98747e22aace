/*
 * Lays out a painted icon, four labels and an OK button on a white modal window, with positions
 * and sizes in twips. The widgets are children of the window and are deleted with it. OK closes
 * the window, which ends the OpenModal() call made by OpenVersionWindow().
 */
#include "shell/version_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "shell/program_icon.h"

namespace tolvane {

namespace {

// Image1: paints the program icon, choosing the render that fits the screen's pixel ratio.
class IconImage : public QWidget {
public:
    explicit IconImage(QWidget* parent) : QWidget(parent), m_icon(ProgramIcon()) {}

protected:
    // Painting from the icon each time, not from a pixmap chosen once, lets the choice follow the
    // window to a screen with another pixel ratio.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        m_icon.paint(&painter, rect());
    }

private:
    QIcon m_icon;
};

}  // namespace

VersionWindow::VersionWindow(QWidget* owner)
    : ModalWindow(owner, "frm04", QStringLiteral("バージョン情報"), 5280, 2385, false) {
    ui::SetBackground(this, Qt::white);

    auto* image = new IconImage(this);
    ui::Place(image, "Image1", 240, 360, 480, 480);

    for (QLabel* label :
         {ui::MakeLabel(this, "Label1", QStringLiteral("ソフトウェア名"), 1080, 240, 1335),
          ui::MakeLabel(this, "Label2", QStringLiteral("： Tolvane"), 2400, 240, 2175),
          ui::MakeLabel(this, "Label3", QStringLiteral("バージョン"), 1080, 600, 1335),
          ui::MakeLabel(this, "Label4", QStringLiteral("： Version 0.0.3"), 2400, 600, 2175)})
        ui::SetBackground(label, Qt::white);

    auto* ok = ui::MakeButton(this, "cmdv01", QStringLiteral("OK"), 4200, 1920, 975, 375);
    connect(ok, &QPushButton::clicked, this, &QWidget::close);

    ui::MoveTo(this, 750, 1335);
}

void OpenVersionWindow(QWidget* owner) {
    ui::OpenModal<VersionWindow>(owner);
}

}  // namespace tolvane
