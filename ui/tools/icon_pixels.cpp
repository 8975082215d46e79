// Build step: the icon's PNG renderings as the 32-bit ARGB pixels that the window system
// is given for them, so that the program shows its icon without decoding a PNG at start.
// Qt hands the window system a pixmap's premultiplied pixels converted back to straight
// alpha; the same two conversions here keep every byte of the icon as it was.
//
//   icon_pixels IN.png OUT.argb32

#include <QImage>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_pixels IN.png OUT.argb32\n");
        return 2;
    }
    const QImage png(QString::fromLocal8Bit(argv[1]));
    if (png.isNull()) {
        std::fprintf(stderr, "icon_pixels: cannot read %s\n", argv[1]);
        return 1;
    }
    const QImage pixels =
        png.convertToFormat(QImage::Format_ARGB32_Premultiplied).convertToFormat(QImage::Format_ARGB32);
    if (pixels.width() != pixels.height() || pixels.bytesPerLine() != pixels.width() * 4) {
        std::fprintf(stderr, "icon_pixels: %s is not a square icon\n", argv[1]);
        return 1;
    }
    std::FILE* out = std::fopen(argv[2], "wb");
    if (!out) {
        std::fprintf(stderr, "icon_pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    const auto size = static_cast<std::size_t>(pixels.sizeInBytes());
    const bool written = std::fwrite(pixels.constBits(), 1, size, out) == size;
    return std::fclose(out) == 0 && written ? 0 : 1;
}
