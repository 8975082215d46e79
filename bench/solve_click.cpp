// The solve command's whole numeric road (272 texts in, 16 texts out), and one real
// click on the offscreen main window: texts read from the widgets, results written.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTextBrowser>
#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "answer/solve_command.h"
#include "edit.h"
#include "number_text.h"
#include "solution_steps_window.h"
#include "unit1.h"

namespace {

struct field_set {
    std::array<std::string, field_count> texts;
    field_texts views;
    void bind() {
        for (std::size_t i = 0; i < field_count; ++i) views[i] = texts[i];
    }
};

field_set help_example() {
    field_set f;
    f.texts.fill("0,0");
    f.texts[0] = "1,5";
    f.texts[1] = "-0,736";
    f.texts[2] = "1";
    f.texts[16 + 2] = "-1";
    f.texts[256 + 1] = "1,37011";
    f.bind();
    return f;
}

// Every field set, with a dominant diagonal so that the system has one solution, each
// number with `decimals` digits after the separator.
field_set dense_random(unsigned seed = 16, int decimals = 6) {
    field_set f;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> entry(-1000.0, 1000.0);
    char text[64];
    for (std::size_t i = 0; i < field_count; ++i) {
        double v = entry(random);
        if (i < 256 && i / 16 == i % 16) v += v < 0 ? -20000 : 20000;
        std::snprintf(text, sizeof text, "%.*f", decimals, v);
        f.texts[i] = text;
        f.texts[i].replace(f.texts[i].find('.'), 1, ",");
    }
    f.bind();
    return f;
}

// 16 significant digits in every field: the longest numbers the exact answer of the
// click's status line works with at this size.
field_set dense_long() {
    return dense_random(17, 11);
}

void run_function(benchmark::State& state, const field_set& fields) {
    TFormatSettings settings;
    settings.DecimalSeparator = ",";
    for (auto _ : state) {
        auto results = solve_command(fields.views, settings);
        benchmark::DoNotOptimize(results);
    }
}

void BM_solve_command_help_example(benchmark::State& state) {
    run_function(state, help_example());
}
BENCHMARK(BM_solve_command_help_example);

void BM_solve_command_dense_random(benchmark::State& state) {
    run_function(state, dense_random());
}
BENCHMARK(BM_solve_command_dense_random);

// One real click's handler on the offscreen main window: 272 texts read from the
// widgets, the solve, 16 texts written; and, in the rows "with_status", the event loop
// until the status line has the analysis of the same run (the exact answer's with it),
// which follows X. Painting happens in the event loop too, and is not part of either.
void BM_Button1Click(benchmark::State& state, const field_set& fields, bool with_status) {
    TForm1 form;
    form.show();
    for (std::size_t i = 0; i < field_count; ++i) {
        TEdit* edit = i < 256 ? form.a[i / 16][i % 16] : form.y[i - 256];
        edit->setText(QString::fromStdString(fields.texts[i]));
    }
    FormatSettings.DecimalSeparator = ",";
    QCoreApplication::processEvents();
    for (auto _ : state) {
        form.Button1Click(form.Button1);
        benchmark::DoNotOptimize(form.x[0]);
        if (with_status) {
            while (form.StatusPending()) QCoreApplication::processEvents();
        } else {
            state.PauseTiming();
            while (form.StatusPending()) QCoreApplication::processEvents();
            state.ResumeTiming();
        }
    }
    if (form.x[0]->text().isEmpty()) state.SkipWithError("no result");
}
BENCHMARK_CAPTURE(BM_Button1Click, help_example, help_example(), false);
BENCHMARK_CAPTURE(BM_Button1Click, help_example_with_status, help_example(), true);
BENCHMARK_CAPTURE(BM_Button1Click, dense_random, dense_random(), false);
BENCHMARK_CAPTURE(BM_Button1Click, dense_random_with_status, dense_random(), true);
BENCHMARK_CAPTURE(BM_Button1Click, dense_long, dense_long(), false);
BENCHMARK_CAPTURE(BM_Button1Click, dense_long_with_status, dense_long(), true);

// The steps window on a dense 16 x 16 of 8-significant-digit decimals, in fractions (some
// 300 KB of cards): the solve, the Gauss–Jordan steps, their HTML, the text view's layout
// and its first paint, as from the command (the goal: 200 ms); and until every card is in
// the view.
field_set eight_digits() {
    field_set f;
    std::mt19937_64 random(8);
    for (std::string& text : f.texts) {
        text = random() % 2 ? "-" : "";
        text += std::to_string(1000 + random() % 9000) + "," + std::to_string(1000 + random() % 9000);
    }
    f.bind();
    return f;
}

void BM_steps_window(benchmark::State& state) {
    TForm1 form;
    form.show();
    FormatSettings.DecimalSeparator = ",";
    const field_set fields = eight_digits();
    solution_steps_window window(form);
    const bool whole = state.range(0) != 0;
    for (auto _ : state) {
        window.show_steps(fields.texts);
        window.StepsText->viewport()->repaint();
        while (whole && !window.all_cards_shown()) QApplication::processEvents();
    }
    if (window.steps().steps.size() != 16) state.SkipWithError("not 16 steps");
}
BENCHMARK(BM_steps_window)->ArgName("all_cards")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int qt_argc = 1;
    QApplication application(qt_argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
