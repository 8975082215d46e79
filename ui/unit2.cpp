#include "unit2.h"

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <QString>

#include <algorithm>
#include <cmath>
#include <string>

#include "control_scroll_bar.h"
#include "maker.h"

TForm2* Form2 = nullptr;

namespace {

// The help text, loaded once into the page and never changed. Every blank counts: the
// leading ones centre the headings, and lines 12-14 end in a blank. Line 41 names the
// maker's web address, the same one the web-site button opens.
constexpr std::string_view text_up_to_address =
R"help(           Справка о программе "quorvatex" (кворватекс)

    Программа кворватекс предназначена для решения системы  m
линейных алгебраических уравнений с   n неизвестными  вида
AX=Y. Здесь A — матрица из m строк и n столбцов,  Y — столбец
правых частей размерности  m, X — столбец неизвестных
размерности n. Вводятся пользователем главная матрица системы  A
и столбец правых частей Y. Программа вычисляет столбец решений
X. Данная версия 0 программы имеет ограничения n<17, m<17  на
число неизвестных и число уравнений. Точность решения — 8 знаков
после запятой. Размер программы 719 килобайт. Если решение
существует,  то программа выдаёт 1 решение системы. Если 
решение не  существует,  то программа выдаёт сообщение: 
"Линейная система не имеет решения». 
Программа не требует инсталляции.

    Порядок использования программы
1.  Запустите программу из любой директории любого носителя.
2.  Введите в открывшиеся поля ввода программы ненулевые
элементы матрицы A и столбца Y.
3.  Нажмите кнопку.
4.  В столбце X  прочтите значения решения.

                             Пример
Рассматривается система 2 уравнений с 3 неизвестными, т.е.  m=2,
n=3. Матрица A имеет 2 строки и 3 столбца и состоит из 6 элементов вида:
A[1][1]=1,5;  A[1][2]=-0,736; A[1][3]=1;
A[2][1]=0;     A[2][2]=0;         A[2][3]=-1.
Столбец правых частей состоит из 2 элементов вида:
Y[1]=0;  Y[2]=1,37011.

Порядок действий пользователя
1.  Вводим в поля ввода ненулевые элементы матрицы A:
A[1][1]=1,5;  A[1][2]=-0,736; A[1][3]=1,0;  A[2][3]=-1,0
и ненулевые элементы столбца Y:
Y[2]=1,37011.
2.  Нажимаем кнопку.
3.  Считываем ответ:
X[1]=0,91340667;  X[2]=0,00000000;   X[3]=-1,37011000.

Сайт автора и программы ")help";
constexpr std::string_view text_after_address =
R"help(".

 
 )help";

constexpr double design_dpi = 120;
constexpr QRect outer_bounds(339, 6, 739, 1020);
constexpr QSize design_content(800, 977);
constexpr int design_font_height = 20;
constexpr int inner_border = 3;
constexpr int scroll_bar_size = 20;

int scaled(int design_pixels, double scale) {
    return static_cast<int>(std::lround(design_pixels * scale));
}

double logical_dpi_of_screen_at(QPoint point) {
    const QScreen* screen = QGuiApplication::screenAt(point);
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : design_dpi;
}

QString from_utf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

std::string_view help_text() {
    static const std::string text =
        std::string(text_up_to_address).append(maker_web_address).append(text_after_address);
    return text;
}

double help_window_scale(double logical_dpi) {
    return logical_dpi / design_dpi;
}

TForm2::TForm2(QWidget* parent) : TForm2(parent, logical_dpi_of_screen_at(outer_bounds.center())) {}

TForm2::TForm2(QWidget* parent, double logical_dpi) : TForm(parent) {
    const double scale = help_window_scale(logical_dpi);

    SetBounds(outer_bounds.left(), outer_bounds.top(), outer_bounds.width(), outer_bounds.height());
    SetCaption(from_utf8("Справка о программе \"quorvatex\" (кворватекс)"));
    setViewportMargins(inner_border, inner_border, inner_border, inner_border);
    style_scroll_bars(*this, scroll_bar_size, clInactiveCaption);
    SetScrollRange(QSize(scaled(design_content.width(), scale), scaled(design_content.height(), scale)));

    RichEdit1 = new TRichEdit(Content());
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    QFont text_font(QStringLiteral("Times New Roman"));
    text_font.setBold(true);
    text_font.setPixelSize(std::max(1, scaled(design_font_height, scale)));
    RichEdit1->setFont(text_font);
    RichEdit1->setEnabled(false);
    RichEdit1->setPlainText(from_utf8(help_text()));
    RichEdit1->setGeometry(QRect(QPoint(0, 0), Content()->size()));
    connect(this, &TForm::contentResized, RichEdit1, [this](QSize size) { RichEdit1->resize(size); });
}
