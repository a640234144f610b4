// One declination query as the compass makes it: construct, resolve, to spherical, adjust,
// compute, delete.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/MagFieldModel.h"

namespace {

double Declination(double latitude, double longitude, double decimalYear) {
    GeodeticCoord point;
    point.useGeoid = false;
    point.latitude = latitude;
    point.longitude = longitude;
    point.heightAboveGeoid = 1.0;
    MagFieldDate date;
    date.decimalYear = decimalYear;
    auto model = std::make_unique<MagFieldModel>();
    model->ResolveEllipsoidHeight(&point);
    GeocentricCoord spherical;
    model->ToSpherical(point, &spherical);
    model->AdjustToDate(date);
    MagFieldElements elements;
    model->ComputeField(spherical, point, &elements);
    return elements.declination;
}

void BM_DeclinationQuery(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(Declination(35.683333, 51.4, 2026.0));
    }
}
BENCHMARK(BM_DeclinationQuery)->Unit(benchmark::kMicrosecond);

// The parts of the query: the construction alone, and the evaluation on a built model.
void BM_Construct(benchmark::State& state) {
    for (auto _ : state) {
        auto model = std::make_unique<MagFieldModel>();
        benchmark::DoNotOptimize(model.get());
    }
}
BENCHMARK(BM_Construct)->Unit(benchmark::kMicrosecond);

void BM_Evaluate(benchmark::State& state) {
    MagFieldModel model;
    GeodeticCoord point;
    point.latitude = 35.683333;
    point.longitude = 51.4;
    point.heightAboveEllipsoid = 1.0;
    for (auto _ : state) {
        GeocentricCoord spherical;
        model.ToSpherical(point, &spherical);
        model.AdjustToDate(MagFieldDate{2026, 1, 1, 2026.0});
        MagFieldElements elements;
        model.ComputeField(spherical, point, &elements);
        benchmark::DoNotOptimize(elements.declination);
    }
}
BENCHMARK(BM_Evaluate)->Unit(benchmark::kMicrosecond);

}  // namespace
