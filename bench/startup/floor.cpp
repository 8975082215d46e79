// The floor of bench_startup: what any Qt window with text pays before its first frame
// (process start, QApplication, fontconfig and the font): one window, one label in the
// main window's font. With --main-window-size the window has the main window's outer
// size, so that the image Qt keeps of it costs what the main window's does.

#include <QApplication>
#include <QFont>
#include <QLabel>

#include <cstring>

int main(int argc, char** argv) {
    int qt_argc = 1;
    QApplication application(qt_argc, argv);
    QLabel label(QStringLiteral("Введите матрицу A,  столбец Y и нажмите эту кнопку"));
    QFont font(QStringLiteral("Times New Roman"));
    font.setPixelSize(18);
    font.setBold(true);
    label.setFont(font);
    if (argc > 1 && std::strcmp(argv[1], "--main-window-size") == 0) label.resize(1359, 915);
    label.show();
    return QApplication::exec();
}
