// The prayer-time engine as the prayer page uses it: a new engine per refresh, one Compute,
// the engine deleted again.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/PrayerEngine.h"

namespace {

struct Place {
    double longitude, latitude, tzHours;
};

constexpr Place kTehran{51.4231, 35.6961, 4.5};
constexpr Place kLondon{-0.1278, 51.5074, 1};

void ComputeOneDay(benchmark::State& state, Place place, int month, int method) {
    for (auto _ : state) {
        auto engine = std::make_unique<PrayerEngine>();
        const CString* times = engine->Compute(2010, month, 21, place.tzHours, place.longitude,
                                               place.latitude, method);
        benchmark::DoNotOptimize(times);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(ComputeOneDay, TehranJune, kTehran, 6, 4);
// The Sun does not reach the Fajr angle: the high-latitude estimate runs.
BENCHMARK_CAPTURE(ComputeOneDay, LondonJuneEstimate, kLondon, 6, 6);
BENCHMARK_CAPTURE(ComputeOneDay, LondonDecember, kLondon, 12, 6);

void ComputeYear(benchmark::State& state) {
    constexpr int kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    for (auto _ : state) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= kDaysInMonth[month - 1]; ++day) {
                auto engine = std::make_unique<PrayerEngine>();
                const CString* times = engine->Compute(2010, month, day, kLondon.tzHours,
                                                       kLondon.longitude, kLondon.latitude, 6);
                benchmark::DoNotOptimize(times);
                benchmark::ClobberMemory();
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * 365);
}
BENCHMARK(ComputeYear)->Unit(benchmark::kMicrosecond);

}  // namespace
