// The conversions the calendar page makes to fill one month of 37 cells: the Solar date and the
// selected Lunar date of every day, in English mode (from Gregorian days) and in Persian mode
// (from Solar days, with the page's two SolarToGregorian calls per day).
#include <benchmark/benchmark.h>

#include "engine/LunarHejira.h"
#include "engine/SolarHejira.h"

namespace {

constexpr int kCells = 37;

using LunarConversion = CalendarDate* (*)(COleDateTime);

LunarConversion Selected(int selector) {
    switch (selector) {
        case 0:
            return GregorianToLunarMean;
        case 1:
            return GregorianToLunarTabular;
        default:
            return GregorianToLunarUmmAlQura;
    }
}

void SetLabel(benchmark::State& state) {
    static const char* const kNames[] = {"mean", "tabular", "umm-al-qura"};
    state.SetLabel(kNames[state.range(0)]);
}

// English mode: 37 Gregorian days from 27 April 2020.
void BM_GregorianMonth(benchmark::State& state) {
    const LunarConversion lunar = Selected(static_cast<int>(state.range(0)));
    const COleDateTime first(2020, 4, 27, 0, 0, 0);
    for (auto _ : state) {
        int sum = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            const COleDateTime day = first + COleDateTimeSpan(cell, 0, 0, 0);
            sum += GregorianToSolar(day)->day;
            sum += lunar(day)->day;
        }
        benchmark::DoNotOptimize(sum);
    }
    SetLabel(state);
}

// Persian mode: 37 Solar days from 1 Esfand 1398 on (across the leap February).
void BM_SolarMonth(benchmark::State& state) {
    const LunarConversion lunar = Selected(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        int sum = 0;
        int year = 1398;
        int month = 12;
        int day = 1;
        int shift = 0;
        for (int cell = 0; cell < kCells; ++cell) {
            // The page's rule for 1398: from 1 March 2020 on, the count starts on 20 March.
            const CalendarDate g0 = *SolarToGregorian(year, month, day, 0);
            shift = shift || (g0.year == 2020 && g0.month >= 3) ? 1 : 0;
            const CalendarDate g = *SolarToGregorian(year, month, day, shift);
            sum += lunar(COleDateTime(g.year, g.month, g.day, 0, 0, 0))->day;
            if (++day > (month == 12 ? 29 : 31)) {
                day = 1;
                month = month == 12 ? 1 : month + 1;
                year += month == 1 ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    SetLabel(state);
}

BENCHMARK(BM_GregorianMonth)->DenseRange(0, 2);
BENCHMARK(BM_SolarMonth)->DenseRange(0, 2);

}  // namespace
