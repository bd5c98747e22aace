// Build tool: writes the program icon's renders as C++ arrays of 32-bit ARGB words (not
// premultiplied, as the window system takes them), so the program shows its icon without
// decoding an image. Usage: icon_pixels OUTPUT.cpp PNG...
#include <QFile>
#include <QImage>
#include <QTextStream>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: icon_pixels OUTPUT.cpp PNG...\n", stderr);
        return 2;
    }
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 1;
    QTextStream out(&file);
    out << "// Made by icon_pixels from resources/icons/tolvane-*.png when the program is built.\n"
           "#include \"shell/program_icon_pixels.h\"\n\nnamespace tolvane {\nnamespace {\n";
    QStringList renders;
    for (int i = 2; i < argc; ++i) {
        const QImage image =
            QImage(QString::fromLocal8Bit(argv[i])).convertToFormat(QImage::Format_ARGB32);
        if (image.isNull() || image.width() != image.height()) {
            std::fprintf(stderr, "icon_pixels: %s is not a square image\n", argv[i]);
            return 1;
        }
        const QString name = QStringLiteral("kRender%1").arg(image.width());
        out << "const std::uint32_t " << name << "[] = {";
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                out << ((x % 8) ? " " : "\n    ") << "0x" << Qt::hex << line[x] << Qt::dec << "U,";
        }
        out << "\n};\n";
        renders << QStringLiteral("{%1, %2}").arg(image.width()).arg(name);
    }
    out << "const IconRender kRenders[] = {" << renders.join(QStringLiteral(", "))
        << "};\n}  // namespace\n\nstd::span<const IconRender> ProgramIconRenders() {\n"
           "    return kRenders;\n}\n\n}  // namespace tolvane\n";
    out.flush();
    return file.error() == QFile::NoError ? 0 : 1;
}
