// A paste of 100 MB into the offscreen main window, refused by the reader's bounds, against
// the paste of a whole 16 x 17 block as the anchor of the same run; and the peak resident
// memory that the platform's copy of the clipboard and the refusal take.
//   bench_huge_paste [--benchmark_repetitions=N]

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "edit.h"
#include "grid_entry.h"
#include "message_box.h"
#include "unit1.h"

namespace {

long peak_resident_kib() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

QString whole_block() {
    QString text;
    for (int r = 1; r <= 16; ++r)
        for (int c = 1; c <= 17; ++c) text += QStringLiteral("%1,%2").arg(r).arg(c) + (c < 17 ? u'\t' : u'\n');
    return text;
}

// The offscreen application that a window needs, made at the first run.
void offscreen_application() {
    static int argc = 1;
    static char name[] = "bench_huge_paste";
    static char* argv[] = {name, nullptr};
    static const bool offscreen = qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(argc, argv);
    (void)offscreen;
}

// The paste as Ctrl+V makes it, of the clipboard's text, into A [1][1]; a refusal's box
// goes nowhere.
void paste(benchmark::State& state, const QString& clipboard) {
    offscreen_application();
    const message_presenter previous = set_message_presenter([](std::string_view) {});
    TForm1 form;
    QGuiApplication::clipboard()->setText(clipboard);
    for (auto _ : state) form.grid->paste(form.a[0][0], QGuiApplication::clipboard()->text());
    QGuiApplication::clipboard()->clear();
    set_message_presenter(previous);
}

void BM_paste_whole_block(benchmark::State& state) {
    paste(state, whole_block());
}
BENCHMARK(BM_paste_whole_block)->Unit(benchmark::kMillisecond);

// 100 MB with a line end after the first cell: a block whose second line never ends.
void BM_paste_100_mb_refused(benchmark::State& state) {
    QString huge(100 << 20, u'7');
    huge[1] = u'\n';
    const long before = peak_resident_kib();
    paste(state, huge);
    state.counters["peak_MiB"] = static_cast<double>(peak_resident_kib()) / 1024;
    state.counters["peak_growth_KiB"] = static_cast<double>(peak_resident_kib() - before);
}
BENCHMARK(BM_paste_100_mb_refused)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
