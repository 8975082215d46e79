// A soak of the solve through the real window: many clicks on Button1 of the offscreen
// main window, each on a random system (most with a result, some without a solution, some
// with a field that is not a number). Reports the growth of peak resident memory after
// the first 1,000 clicks, and the time per click of the first and the last 1,000 clicks
// (median and mean; each click with the events it leaves, painting included). The first
// 1,000 clicks are the anchor: both figures compare the same process with itself.
// Not a Google Benchmark: what is measured is a drift over one long run.
//
//   bench_soak [clicks]        (default 100000, at least 3000)

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "answer/solve_command.h"
#include "application.h"
#include "error_display.h"
#include "message_box.h"
#include "number_text.h"
#include "unit1.h"
#include "unit2.h"

namespace {

constexpr std::size_t window = 1000;  // clicks compared at each end
constexpr std::size_t system_pool = 97;

using system_texts = std::array<QString, field_count>;

QString number(double v) {
    return QString::number(v, 'f', 6).replace(u'.', u',');
}

// An n x n system with a dominant diagonal, in the top-left corner of the grid.
system_texts random_system(std::mt19937_64& random, int kind) {
    system_texts texts;
    texts.fill(QStringLiteral("0,0"));
    std::uniform_real_distribution<double> entry(-100.0, 100.0);
    const int n = 1 + static_cast<int>(random() % 16);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            double v = entry(random);
            if (r == c) v += v < 0 ? -2000.0 : 2000.0;
            texts[static_cast<std::size_t>(r * 16 + c)] = number(v);
        }
        texts[static_cast<std::size_t>(256 + r)] = number(entry(random));
    }
    if (kind == 1) {  // no solution: an equation 0 = y with y beyond the tolerance
        for (int c = 0; c < 16; ++c) texts[static_cast<std::size_t>(15 * 16 + c)] = QStringLiteral("0,0");
        texts[256 + 15] = QStringLiteral("1");
    } else if (kind == 2) {  // a field that is not a number
        texts[static_cast<std::size_t>(random() % field_count)] = QStringLiteral("1,5,5");
    }
    return texts;
}

double peak_rss_mib() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The resident set now, for the record beside the peak.
double current_rss_mib() {
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (!statm) return 0;
    long pages = 0, resident = 0;
    const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
    std::fclose(statm);
    return read == 2 ? static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

double mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::size_t clicks = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 100000;
    if (clicks < 3 * window) {
        std::fprintf(stderr, "usage: bench_soak [clicks]   (at least %zu)\n", 3 * window);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication application(argv[0]);
    Application->Initialize();
    Application->Title = QStringLiteral("quorvatex");
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    FormatSettings = TFormatSettings{};  // the comma, as the systems are written

    // Counted, not shown: nothing modal may stop the run.
    std::size_t messages = 0, errors = 0;
    set_message_presenter([&](std::string_view) { ++messages; });
    set_error_presenter([&](const QString&) { ++errors; });

    std::mt19937_64 random(2026);
    std::vector<system_texts> systems;
    for (std::size_t i = 0; i < system_pool; ++i) systems.push_back(random_system(random, i % 10 == 7 ? 1 : i % 10 == 3 ? 2 : 0));

    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1)) return 1;
    const QPoint inside(200, Form1->Button1->height() / 2);

    std::vector<double> first, last;
    double peak_after_first = 0, current_after_first = 0;
    system_texts shown;
    shown.fill(QStringLiteral("0,0"));
    for (std::size_t click = 0; click < clicks; ++click) {
        // Only the fields that differ are set: the run is about the clicks.
        const system_texts& texts = systems[random() % system_pool];
        for (std::size_t i = 0; i < field_count; ++i) {
            if (texts[i] == shown[i]) continue;
            TEdit* field = i < 256 ? Form1->a[i / 16][i % 16] : Form1->y[i - 256];
            field->setText(texts[i]);
            shown[i] = texts[i];
        }
        QCoreApplication::processEvents();

        const auto start = std::chrono::steady_clock::now();
        QTest::mouseClick(Form1->Button1, Qt::LeftButton, Qt::NoModifier, inside);
        QCoreApplication::processEvents();
        const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();

        if (click < window) first.push_back(micros);
        if (click >= clicks - window) last.push_back(micros);
        if (click + 1 == window) {
            peak_after_first = peak_rss_mib();
            current_after_first = current_rss_mib();
        }
    }
    const double peak_end = peak_rss_mib();
    const double current_end = current_rss_mib();

    const double first_median = median(first), last_median = median(last);
    std::printf("clicks                     %zu (%zu without a solution, %zu with an error)\n", clicks, messages, errors);
    std::printf("peak RSS after 1,000       %.2f MiB\n", peak_after_first);
    std::printf("peak RSS at the end        %.2f MiB (growth %.3f MiB; goal below 1 MiB)\n", peak_end,
                peak_end - peak_after_first);
    std::printf("RSS after 1,000 / at the end  %.2f / %.2f MiB\n", current_after_first, current_end);
    std::printf("time per click, first 1,000  median %.1f us, mean %.1f us\n", first_median, mean(first));
    std::printf("time per click, last 1,000   median %.1f us, mean %.1f us\n", last_median, mean(last));
    std::printf("last / first (medians)     %.3f (goal within 10 %%)\n", last_median / first_median);
    return 0;
}
