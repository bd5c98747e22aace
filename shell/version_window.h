#pragma once
// frm04: the version window. The program icon, its name and version on white, and OK.

#include "ui/controls.h"

namespace tolvane {

class VersionWindow : public ui::ModalWindow {
    Q_OBJECT
public:
    explicit VersionWindow(QWidget* owner);
};

// Opens the version window modally over owner and returns when it has closed.
void OpenVersionWindow(QWidget* owner);

}  // namespace tolvane
