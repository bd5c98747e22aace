#include "shell/program_icon.h"

#include <QCoreApplication>
#include <QPixmap>

#include "shell/program_icon_pixels.h"

namespace tolvane {
namespace {

constexpr int kLargestWindowIcon = 128;

struct Icons {
    QIcon all;
    QIcon window;
};

Icons* g_icons = nullptr;

// The pixmaps use the compiled-in pixels in place, in the window system's own format (ARGB,
// not premultiplied), so handing the icon to a window copies no image and converts none.
const Icons& MakeIcons() {
    if (g_icons == nullptr) {
        g_icons = new Icons;
        for (const IconRender& render : ProgramIconRenders()) {
            const QImage image(reinterpret_cast<const uchar*>(render.pixels), render.size,
                               render.size, render.size * 4, QImage::Format_ARGB32);
            const QPixmap pixmap = QPixmap::fromImage(image, Qt::NoFormatConversion);
            g_icons->all.addPixmap(pixmap);
            if (render.size <= kLargestWindowIcon) g_icons->window.addPixmap(pixmap);
        }
        // Pixmaps must go before the application does.
        qAddPostRoutine([] {
            delete g_icons;
            g_icons = nullptr;
        });
    }
    return *g_icons;
}

}  // namespace

QIcon ProgramIcon() {
    return MakeIcons().all;
}

QIcon WindowIcon() {
    return MakeIcons().window;
}

}  // namespace tolvane
