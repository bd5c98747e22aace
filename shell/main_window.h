#pragma once
// frm01: the start-up window. Chooses the conversion kind and opens its converter; reaches the
// help and version windows; ends the program.

#include <QMainWindow>

#include "shell/app.h"
#include "shell/shell_design.h"
#include "ui/option_button.h"

class QAction;

namespace tolvane {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(WindowOpeners openers, QWidget* parent = nullptr);

private:
    void formLoad();
    void execute();
    void clearChoice();
    void act(const design::Action& action);
    void exitProgram();

    WindowOpeners m_openers;
    ui::OptionButton* m_decimal = nullptr;   // opt01
    ui::OptionButton* m_fraction = nullptr;  // opt02
};

}  // namespace tolvane
