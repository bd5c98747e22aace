// Takes the README pictures from the real program: builds the main window as main() does, then
// walks a user's path through it for each picture, clicking and typing on the controls found by
// their names, and grabs the last window opened. A path whose control is missing, or whose
// Execute answers with a message, is reported and its picture is not written.
//
// Usage: grab_windows OUTPUT_DIR   (run with QT_QPA_PLATFORM=offscreen; scripts/screenshots.sh)
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPointer>
#include <QTextStream>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "shell/app.h"
#include "shell/main_window.h"
#include "tests/message_recorder.h"
#include "ui/program_font.h"

using namespace tolvane;

namespace {

// One step of a path: "click NAME", "type NAME TEXT", "menu NAME" (an item of the menu bar's
// men02), "open NAME" (a click that opens a modal window; the steps after it act there).
struct Picture {
    QString file;
    QStringList steps;
};

const QList<Picture> kPictures = {
    {"main-window.png", {}},
    {"decimal-converter.png",
     {"click opt01", "open cdm01", "click opt_dt11", "click opt_tt11", "click txt_dim11",
      "type txt_dim11 1.23", "click txt_tg12", "type txt_tg12 0.02", "click opt_tg12",
      "click cmd11"}},
    {"fraction-converter.png",
     {"click opt02", "open cdm01", "click opt_dt21", "click opt_tt22", "click opt_ts21",
      "click txt_dim21", "type txt_dim21 7/8", "click txt_ts23", "type txt_ts23 1/32",
      "click cmd21"}},
    {"help-window.png", {"open cmd03"}},
    {"version-window.png", {"menu man029"}},
};

QTextStream err(stderr);

// The window as a desktop shows it: a plain title strip with the icon and caption over the
// window's own pixels (the offscreen platform draws no window frames).
QImage Framed(QWidget* window) {
    const qreal ratio = window->devicePixelRatioF();
    const QImage inside = window->grab().toImage();
    const int strip = 24;
    const QSize size = window->size();
    QImage picture(QSize(size.width() + 2, size.height() + strip + 1) * ratio,
                   QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(QColor(0x50, 0x60, 0x70));
    QPainter painter(&picture);
    painter.fillRect(QRect(1, 1, size.width(), strip - 1), QColor(0x2d, 0x5f, 0x94));
    window->windowIcon().paint(&painter, QRect(5, 4, 16, 16));
    painter.setPen(Qt::white);
    painter.setFont(ui::BoldProgramFont());
    painter.drawText(QRect(26, 1, size.width() - 30, strip - 1), Qt::AlignVCenter,
                     window->windowTitle());
    painter.drawImage(QPoint(1, strip), inside);
    return picture;
}

struct Walker {
    QString failure;
    QImage picture;

    QWidget* find(QWidget* window, const QString& name) {
        QWidget* found = window->findChild<QWidget*>(name);
        if (!found && failure.isEmpty()) failure = QStringLiteral("no control %1").arg(name);
        return found;
    }

    void chooseMenuItem(QWidget* window, const QString& name) {
        auto* main = qobject_cast<QMainWindow*>(window);
        auto* item = window->findChild<QAction*>(name);
        auto* menu = window->findChild<QMenu*>(QStringLiteral("men02"));
        if (!main || !item || !menu) {
            failure = QStringLiteral("no menu item %1").arg(name);
            return;
        }
        QMenuBar* bar = main->menuBar();
        QTest::mouseClick(bar, Qt::LeftButton, {},
                          bar->actionGeometry(menu->menuAction()).center());
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); })) {
            failure = QStringLiteral("menu men02 did not open");
            return;
        }
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    }

    // Runs the steps in window; the last window reached is grabbed and every window opened on
    // the way is closed again.
    void walk(QWidget* window, QStringList steps) {
        while (!steps.isEmpty() && failure.isEmpty()) {
            const QString step = steps.takeFirst();
            const QStringList words = step.split(QLatin1Char(' '));
            const QString& verb = words.at(0);
            const QString name = words.value(1);
            if (verb == QLatin1String("click")) {
                if (QWidget* control = find(window, name))
                    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            } else if (verb == QLatin1String("type")) {
                if (QWidget* control = find(window, name))
                    QTest::keyClicks(control, words.mid(2).join(QLatin1Char(' ')));
            } else if (verb == QLatin1String("open") || verb == QLatin1String("menu")) {
                QTimer::singleShot(50, window, [this, window, steps] {
                    QPointer<QWidget> opened = QApplication::activeModalWidget();
                    if (!opened || opened == window) {
                        failure = QStringLiteral("no window opened");
                        return;
                    }
                    walk(opened, steps);
                    if (opened && opened->isVisible()) opened->close();
                });
                if (verb == QLatin1String("open")) {
                    if (QWidget* control = find(window, name))
                        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
                } else {
                    chooseMenuItem(window, name);
                }
                return;
            } else {
                failure = QStringLiteral("unknown step %1").arg(step);
            }
        }
        if (failure.isEmpty()) {
            QTest::qWait(50);
            picture = Framed(window);
        }
    }
};

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Tolvane"));
    ui::SetUpApplication();
    if (argc != 2) {
        err << "usage: grab_windows OUTPUT_DIR\n";
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        err << "cannot make " << out.path() << "\n";
        return 2;
    }

    int missing = 0;
    for (const Picture& wanted : kPictures) {
        MainWindow window(ProgramWindows());
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            err << "the main window did not show\n";
            return 1;
        }
        // A message is recorded instead of shown: a picture of a path that ends in one is wrong.
        ui::MessageRecorder messages;
        Walker walker;
        walker.walk(&window, wanted.steps);
        if (walker.failure.isEmpty() && !messages.shown.empty())
            walker.failure = QStringLiteral("Execute answered with message %1")
                                 .arg(static_cast<int>(messages.shown.front()));
        const QString path = out.filePath(wanted.file);
        if (!walker.failure.isEmpty() || walker.picture.isNull() || !walker.picture.save(path)) {
            err << "skipped " << wanted.file << ": "
                << (walker.failure.isEmpty() ? QStringLiteral("not written") : walker.failure)
                << "\n";
            ++missing;
            continue;
        }
        err << "wrote " << path << "\n";
    }
    err.flush();
    return missing == 0 ? 0 : 1;
}
