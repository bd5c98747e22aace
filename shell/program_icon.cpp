#include "shell/program_icon.h"

#include <QApplication>

#include "shell/resources.h"

namespace tolvane {

QIcon ProgramIcon() {
    LoadShellResources();
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512})
        icon.addFile(QStringLiteral(":/icons/tolvane-%1.png").arg(size), QSize(size, size));
    return icon;
}

void SetUpProgramIcon() {
    QApplication::setWindowIcon(ProgramIcon());
}

}  // namespace tolvane
