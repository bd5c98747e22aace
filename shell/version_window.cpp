#include "shell/version_window.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "shell/program_icon.h"
#include "shell/shell_design.h"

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

// The icon, then the labels on white, then OK, as the table orders them.
VersionWindow::VersionWindow(QWidget* owner)
    : ModalWindow(owner, design::VersionWindowDesign(), false) {
    ui::SetBackground(this, Qt::white);
    for (const design::Control& c : design::VersionWindowDesign().controls) {
        if (c.kind == design::Kind::Image) {
            ui::Place(new IconImage(this), c);
        } else if (c.kind == design::Kind::Label) {
            ui::SetBackground(ui::MakeLabel(this, c),
                              QColor::fromRgb(static_cast<unsigned>(c.background)));
        } else {
            auto* ok = ui::MakeButton(this, c);
            connect(ok, &QPushButton::clicked, this, &QWidget::close);
        }
    }
    ui::MoveTo(this, design::kDialogLeft, design::kDialogTop);
}

void OpenVersionWindow(QWidget* owner) {
    ui::OpenModal<VersionWindow>(owner);
}

}  // namespace tolvane
