// StrToFloat against std::from_chars on the same field texts, FloatToStrF on solution
// values, and one solve's worth of both: 272 field texts read and 16 results written.

#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

#include "number_text.h"

namespace {

const TFormatSettings comma{","};

// A realistic mix of what users type.
const std::vector<std::string> field_texts = {"0,0", "1,5", "-0,736", "123456,123456789", "1e-3"};

std::vector<std::string> with_full_stop(std::vector<std::string> texts) {
    for (std::string& t : texts)
        for (char& c : t)
            if (c == ',') c = '.';
    return texts;
}

// Solution values after the 14-decimal rounding step.
const std::vector<double> solution_values = {0.91340667,         0.0,       -1.37011, 0.123456785,
                                             123456.12345678901, -0.000006, 2.5e13,   12345.678901234567};

void BM_StrToFloat(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& text : field_texts) benchmark::DoNotOptimize(StrToFloat(text, comma));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(field_texts.size()));
}
BENCHMARK(BM_StrToFloat);

void BM_from_chars(benchmark::State& state) {
    const std::vector<std::string> texts = with_full_stop(field_texts);
    for (auto _ : state) {
        for (const std::string& text : texts) {
            double v = 0;
            std::from_chars(text.data(), text.data() + text.size(), v);
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(texts.size()));
}
BENCHMARK(BM_from_chars);

void BM_FloatToStrF(benchmark::State& state) {
    for (auto _ : state)
        for (const double v : solution_values) benchmark::DoNotOptimize(FloatToStrF(v, ffFixed, 13, 8, comma));
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(solution_values.size()));
}
BENCHMARK(BM_FloatToStrF);

// One solve's texts: 272 conversions and 16 formats (the solver itself is not here).
void BM_one_solve_of_texts(benchmark::State& state) {
    std::array<std::string, 272> fields;
    for (std::size_t i = 0; i < fields.size(); ++i) fields[i] = field_texts[i % field_texts.size()];
    std::array<double, 16> results;
    for (std::size_t i = 0; i < results.size(); ++i) results[i] = solution_values[i % solution_values.size()];
    for (auto _ : state) {
        for (const std::string& text : fields) benchmark::DoNotOptimize(StrToFloat(text, comma));
        for (const double v : results) benchmark::DoNotOptimize(FloatToStrF(v, ffFixed, 13, 8, comma));
    }
}
BENCHMARK(BM_one_solve_of_texts)->Unit(benchmark::kMicrosecond);

// The long texts the grammar allows: linear, bounded work.
void BM_StrToFloat_100000_digits(benchmark::State& state) {
    const std::string text = "0," + std::string(100000, '3');
    for (auto _ : state) benchmark::DoNotOptimize(StrToFloat(text, comma));
}
BENCHMARK(BM_StrToFloat_100000_digits)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
