#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    int qt_argc = argc > 0 ? 1 : 0;
    QApplication app(qt_argc, argv);
    QLabel label("quorvatex: главное окно ещё не готово");
    label.show();
    return app.exec();
}
