#include "shell/program_icon.h"

#include <QCoreApplication>
#include <QPixmap>

#include "shell/program_icon_pixels.h"

namespace tolvane {
namespace {

QIcon* g_icon = nullptr;

// The pixmaps use the compiled-in pixels in place, in the window system's own format (ARGB,
// not premultiplied), so handing the icon to a window copies no image and converts none.
QIcon MakeIcon() {
    QIcon icon;
    for (const IconRender& render : ProgramIconRenders()) {
        const QImage image(reinterpret_cast<const uchar*>(render.pixels), render.size, render.size,
                           render.size * 4, QImage::Format_ARGB32);
        icon.addPixmap(QPixmap::fromImage(image, Qt::NoFormatConversion));
    }
    return icon;
}

}  // namespace

QIcon ProgramIcon() {
    if (g_icon == nullptr) {
        g_icon = new QIcon(MakeIcon());
        // Pixmaps must go before the application does.
        qAddPostRoutine([] {
            delete g_icon;
            g_icon = nullptr;
        });
    }
    return *g_icon;
}

}  // namespace tolvane
