#pragma once

#include <string>
#include <string_view>

#include "steps/methods.h"

inline constexpr std::string_view usage_head =
    "Использование: quorvatex-solve [--decimal-separator=C] [--fractions] [--exact] [--report | --json] [ФАЙЛ]\n"
    "       quorvatex-solve [ПАРАМЕТРЫ] --steps[=МЕТОД] [--latex] [ФАЙЛ]\n"
    "       quorvatex-solve [ПАРАМЕТРЫ] --equations [ФАЙЛ]\n"
    "       quorvatex-solve [--decimal-separator=C] --plot[=svg] [ФАЙЛ]\n"
    "       quorvatex-solve [ПАРАМЕТРЫ] [--apply 'ОПЕРАЦИИ'] [--hint[=gauss]] [--json | --latex] [ФАЙЛ]\n"
    "       quorvatex-solve [ПАРАМЕТРЫ] --check 'ОТВЕТ'|@ФАЙЛ_ОТВЕТА [--json] [ФАЙЛ]\n"
    "\n"
    "Решает систему линейных алгебраических уравнений A X = Y размером до 16 x 16 так же,\n"
    "как кнопка окна quorvatex, и печатает 16 значений X[1] … X[16], по одному в строке.\n"
    "\n"
    "Система читается из ФАЙЛА, а без него или вместо \"-\" — со стандартного ввода:\n"
    "одна строка на уравнение, в ней A[i][1] … A[i][c-1] и последним Y[i], через\n"
    "табуляцию или \";\", как их копирует и сохраняет электронная таблица; в строке\n"
    "без табуляции и \";\" поля разделяются пробелами, как в учебнике. Всё, что не\n"
    "задано, равно нулю; пустая строка — уравнение из нулей. Не больше 16 строк и\n"
    "17 полей в строке.\n"
    "\n"
    "  --decimal-separator=C  десятичный разделитель C вместо разделителя из настроек\n"
    "                         языка и региона\n"
    "  --fractions            поле может содержать и дробь: 1/3, -2/5, 1,5/4 (числитель,\n"
    "                         \"/\" и знаменатель без знака, не равный нулю, без пробелов)\n"
    "  --equations            система записана уравнениями, по одному в строке:\n"
    "                         2x + y - z = 8, x1 - 3x2 = 0, 3/2·a + b = 1\n"
    "  --report               после X напечатать сведения о решении, те же, что в окне:\n"
    "                         единственное ли оно, все решения, допуск, невязку и\n"
    "                         число обусловленности\n"
    "  --exact                вместо X с 8 знаками напечатать точное решение системы\n"
    "                         в том виде, как она введена: 16 несократимых дробей\n"
    "                         (13/7, -1/8, 2); код возврата — по точному ответу\n"
    "  --json                 вместо строк X напечатать для программ один объект JSON:\n"
    "                         X, вид решения, ранг, свободные неизвестные, базис, невязку\n"
    "                         (схема — в man quorvatex-solve)\n"
    "  --steps[=МЕТОД]        после остального напечатать решение по шагам точными\n"
    "                         дробями: операции над строками и матрицу [A | Y] после\n"
    "                         каждого шага, затем ранги, вид решения и ответ; МЕТОД —\n";
inline constexpr std::string_view usage_tail =
    "                         с --json — поле steps. X тогда печатается только для\n"
    "                         неизвестных системы в работе\n"
    "  --latex                с --steps или --apply: только шаги, документом LaTeX\n"
    "                         для pdflatex\n"
    "  --plot[=svg]           вместо X напечатать рисунок системы с 2 или 3 неизвестными\n"
    "                         документом SVG: прямые или плоскости, где они пересекаются,\n"
    "                         и ответ словами; плоскости — с азимута 30° и высоты 20°;\n"
    "                         для другого числа неизвестных — причина и код возврата 2\n"
    "  --apply 'ОПЕРАЦИИ'     решать самому: применить свои операции над строками,\n"
    "                         через \";\" или с новой строки, и напечатать шаги и где\n"
    "                         вы сейчас (ступенчатый вид, приведённый, ответ); после\n"
    "                         операции — \"= СТРОКА\", своя строка для проверки:\n"
    "                         'R2 - 2R1 = 0 -3 5 | 1; R1 <-> R3; R2 / 3';\n"
    "                         код 1, если в строке ошибка\n"
    "  --hint[=МЕТОД]         следующая операция по правилу метода gauss-jordan\n"
    "                         (по умолчанию) или gauss, от матрицы, до которой дошли\n"
    "  --check 'ОТВЕТ'        проверить ответ точно: значения X через \";\" ('2; 3; -1'),\n"
    "                         общее решение ('X[1] = 3 - 2t1; X[2] = t1'), X0 и базис\n"
    "                         столбцами ('3 | -2; 0 | 1') или по именам\n"
    "                         ('X0 = (3; 0); v1 = (-2; 1)') или none\n"
    "                         (нет решений); @ФАЙЛ — ответ из файла; код 0 — верно,\n"
    "                         1 — неверно или не все решения, 2 — ответ не прочитан\n"
    "  --help                 показать эту справку\n"
    "  --version              показать версию\n"
    "\n"
    "Пример:\n"
    "  printf '1,5;-0,736;1;0\\n0;0;-1;1,37011\\n' | quorvatex-solve --decimal-separator=,\n"
    "печатает 0,91340667, 0,00000000, -1,37011000 и ещё 13 строк 0,00000000.\n"
    "\n"
    "Код возврата, и с --report, --json и --plot тоже: 0 — решение напечатано; 1 — система\n"
    "не имеет решения; 2 — ошибка в числе, в вычислении, в форме входных данных, при чтении\n"
    "файла или в параметрах, или у системы нет рисунка.\n";

// --help's text: the methods of --steps from the table of methods, one a line.
inline std::string usage_text() {
    constexpr std::string_view indent = "                         ";
    std::string text(usage_head);
    const auto methods = steps_methods();
    for (std::size_t k = 0; k < methods.size(); ++k)
        text += std::string(indent) + std::string(methods[k].name) + " — " + std::string(methods[k].caption) +
                (k == 0 ? " (по умолчанию)" : "") + (k + 1 < methods.size() ? ",\n" : ";\n");
    text += std::string(usage_tail.substr(0, usage_tail.find('\n') + 1));
    // The choices beside the method, from their tables, one a line as the methods.
    const auto choice = [&](std::string_view option, std::string_view what, steps_ways taking, const auto& ways) {
        text += "  " + std::string(option) + "=СПОСОБ\n" + std::string(indent) + "с --steps=" + steps_method_names(taking) +
                ":\n" + std::string(indent) + std::string(what) + "; СПОСОБ —\n";
        for (std::size_t k = 0; k < std::size(ways); ++k)
            text += std::string(indent) + std::string(ways[k].name) + " — " + std::string(ways[k].caption) +
                    (k == 0 ? " (по умолчанию)" : "") + (k + 1 < std::size(ways) ? ",\n" : "\n");
    };
    choice("--determinant-by", "как вычислять определители", steps_ways::determinant, determinant_ways);
    choice("--inverse-by", "как искать обратную матрицу", steps_ways::determinant_and_inverse, inverse_ways);
    return text + std::string(usage_tail.substr(usage_tail.find('\n') + 1));
}
