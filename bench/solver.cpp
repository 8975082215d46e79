// solve_linear_system on 16 x 16 systems, against Eigen's complete-pivoting LU on the
// same systems as a yardstick. Each solve works on fresh copies of A and Y; the cost of
// those copies is measured on its own (BM_copy_only) so it can be subtracted.

#include <benchmark/benchmark.h>

#include <Eigen/Dense>
#include <array>
#include <random>
#include <vector>

#include "matrix.h"
#include "solver.h"

namespace {

constexpr int n = 16;
constexpr int system_count = 64;

struct system {
    Eigen::Matrix<double, n, n> a;
    Eigen::Matrix<double, n, 1> y;
};

// Random entries with a dominant diagonal: well conditioned, yet the pivot search
// still has to look at every remaining element.
const std::vector<system>& systems() {
    static const std::vector<system> all = [] {
        std::mt19937_64 random(20261215);
        std::uniform_real_distribution<double> entry(-1.0, 1.0);
        std::vector<system> out(system_count);
        for (system& s : out) {
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) s.a(r, c) = entry(random);
                s.a(r, r) += r % 2 ? -n : n;
                s.y(r) = entry(random) * 100;
            }
        }
        return out;
    }();
    return all;
}

struct stored_system {
    matrix a{n, n};
    matrix y{n, 1};
};

const std::vector<stored_system>& stored_systems() {
    static const std::vector<stored_system> all = [] {
        std::vector<stored_system> out(system_count);
        for (int i = 0; i < system_count; ++i)
            for (int r = 0; r < n; ++r) {
                for (int c = 0; c < n; ++c) out[i].a.elements[r][c] = systems()[i].a(r, c);
                out[i].y.elements[r][0] = systems()[i].y(r);
            }
        return out;
    }();
    return all;
}

// Fresh copies of A and Y and a new X for each round; with `solve` false only that is
// timed, so that it can be taken off the solve's figure.
void copy_and_solve(benchmark::State& state, bool solve) {
    const auto& all = stored_systems();
    std::size_t i = 0;
    for (auto _ : state) {
        const stored_system& s = all[i++ % all.size()];
        matrix a(s.a);
        matrix y(s.y);
        matrix x(n, 1);
        if (solve) benchmark::DoNotOptimize(solve_linear_system(a, y, x, 1e-7));
        benchmark::DoNotOptimize(a.elements);
        benchmark::DoNotOptimize(x.elements[0]);
    }
}

void BM_copy_only(benchmark::State& state) {
    copy_and_solve(state, false);
}
BENCHMARK(BM_copy_only);

void BM_solve_linear_system(benchmark::State& state) {
    copy_and_solve(state, true);
}
BENCHMARK(BM_solve_linear_system);

void BM_eigen_full_piv_lu(benchmark::State& state) {
    const auto& all = systems();
    std::size_t i = 0;
    for (auto _ : state) {
        const system& s = all[i++ % all.size()];
        Eigen::FullPivLU<Eigen::Matrix<double, n, n>> lu(s.a);
        Eigen::Matrix<double, n, 1> x = lu.solve(s.y);
        benchmark::DoNotOptimize(x.data());
    }
}
BENCHMARK(BM_eigen_full_piv_lu);

}  // namespace

BENCHMARK_MAIN();
