// The yardstick of the window measurements: a bare Qt Widgets program with the main window's
// size, menu bar, group box, two option buttons and four buttons, in IPAGothic 9 pt, using
// nothing of the program's own. Its buttons stand where the main window's do, so the same
// click reaches both: 実行 opens an empty modal dialog of the chosen converter's size, ヘルプ one
// of the help window's size. With --answer-button each converter-sized dialog holds one
// button, where the converter's 実行 is, whose click does nothing.
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Sizes and places in pixels: the program's twips divided by 15.
constexpr QSize kClient(312, 159);
constexpr QSize kDecimalWindow(755, 389);
constexpr QSize kFractionWindow(764, 430);
constexpr QSize kHelpWindow(418, 232);
constexpr QRect kDecimalExecute(456, 352, 65, 33);
constexpr QRect kFractionExecute(464, 392, 65, 33);

void OpenDialog(QWidget* owner, QSize size, const QRect* button, bool fixed) {
    QDialog dialog(owner);
    if (fixed) {
        dialog.setFixedSize(size);
        dialog.move(50, 89);
    } else {
        dialog.resize(size);
    }
    if (button != nullptr) {
        auto* idle = new QPushButton(QStringLiteral("実行"), &dialog);
        idle->setGeometry(*button);
    }
    dialog.exec();
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool answerButton = app.arguments().contains(QStringLiteral("--answer-button"));
    QApplication::setFont(QFont(QStringLiteral("IPAGothic"), 9));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Reference"));
    auto* client = new QWidget(&window);
    client->setFixedSize(kClient);
    window.setCentralWidget(client);

    QMenuBar* bar = window.menuBar();
    bar->addAction(QStringLiteral("終了(&X)"));
    QMenu* help = bar->addMenu(QStringLiteral("ヘルプ(&H)"));
    help->addAction(QStringLiteral("換算基準と免責"));
    help->addAction(QStringLiteral("換算種別"));
    help->addSeparator();
    help->addAction(QStringLiteral("バージョン情報(&V)"));

    auto* group = new QGroupBox(QStringLiteral(" 換算種別選択 "), client);
    group->setGeometry(16, 32, 185, 97);
    auto* decimal = new QRadioButton(QStringLiteral("少数表示寸法の変換"), group);
    decimal->setGeometry(24, 32, 137, 17);
    auto* fraction = new QRadioButton(QStringLiteral("分数表示寸法の変換"), group);
    fraction->setGeometry(24, 64, 137, 17);

    const char* captions[] = {"実行", "クリア", "ヘルプ", "終了"};
    QPushButton* buttons[4];
    for (int i = 0; i < 4; ++i) {
        buttons[i] = new QPushButton(QString::fromUtf8(captions[i]), client);
        buttons[i]->setGeometry(232, 8 + 40 * i, 65, 25);
    }
    QObject::connect(buttons[0], &QPushButton::clicked, &window, [&] {
        if (decimal->isChecked())
            OpenDialog(&window, kDecimalWindow, answerButton ? &kDecimalExecute : nullptr, false);
        else if (fraction->isChecked())
            OpenDialog(&window, kFractionWindow, answerButton ? &kFractionExecute : nullptr, false);
    });
    QObject::connect(buttons[2], &QPushButton::clicked, &window,
                     [&] { OpenDialog(&window, kHelpWindow, nullptr, true); });
    QObject::connect(buttons[3], &QPushButton::clicked, &app, &QApplication::quit);

    window.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window.move(50, 108);
    window.show();
    return app.exec();
}
