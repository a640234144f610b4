#include "engine/MagFieldModel.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "engine/data/MagFieldTable.h"

namespace {

constexpr double kEpoch = 2010.0;  // decimal years
constexpr char kModelName[] = "WMM-2010";

// WGS-84, km.
constexpr double kSemiMajorAxis = 6378.137;
constexpr double kSemiMinorAxis = 6356.7523142;
constexpr double kFlattening = 1.0 / 298.257223563;
constexpr double kMeanRadius = 6371.2;  // geomagnetic reference radius

constexpr int kGeoidColumns = 145;
constexpr int kGeoidRows = 73;
constexpr int kGeoidHeaderItems = 6;
constexpr int kGeoidScale = 10;
static_assert(kGeoidColumns * kGeoidRows == kMagFieldGeoidCount);

std::unique_ptr<MagModelCoeffs> CreateCoefficientSet() {
    auto set = std::make_unique<MagModelCoeffs>();
    set->mainG = std::make_unique<double[]>(kMagFieldSlotCount);
    set->mainH = std::make_unique<double[]>(kMagFieldSlotCount);
    set->secularG = std::make_unique<double[]>(kMagFieldSlotCount);
    set->secularH = std::make_unique<double[]>(kMagFieldSlotCount);
    return set;
}

void CopyArray(const std::unique_ptr<double[]>& from, const std::unique_ptr<double[]>& to) {
    std::memcpy(to.get(), from.get(), kMagFieldSlotCount * sizeof(double));
}

}  // namespace

MagFieldModel::MagFieldModel()
    : m_main(CreateCoefficientSet()),
      m_adjusted(CreateCoefficientSet()),
      m_ellipsoid(std::make_unique<Ellipsoid>()) {
    Ellipsoid& e = *m_ellipsoid;
    e.semiMajorAxis = kSemiMajorAxis;
    e.semiMinorAxis = kSemiMinorAxis;
    e.flattening = kFlattening;
    e.eccentricity =
        std::sqrt(1.0 - (e.semiMinorAxis * e.semiMinorAxis) / (e.semiMajorAxis * e.semiMajorAxis));
    e.eccentricitySquared = e.eccentricity * e.eccentricity;
    e.meanRadius = kMeanRadius;

    m_main->maxDegree = kMagFieldMaxDegree;
    m_main->maxDegreeSecular = kMagFieldMaxDegree;

    m_geoid = std::make_unique<GeoidGrid>();
    LoadCoefficients();
    LoadGeoid();

    m_adjusted->editionDate = m_main->editionDate;
    m_adjusted->epoch = m_main->epoch;
    m_adjusted->maxDegree = m_main->maxDegree;
    m_adjusted->maxDegreeSecular = m_main->maxDegreeSecular;
    m_adjusted->secularUsed = m_main->secularUsed;
    std::memcpy(m_adjusted->modelName, m_main->modelName, sizeof m_adjusted->modelName);
    CopyArray(m_main->mainG, m_adjusted->mainG);
    CopyArray(m_main->mainH, m_adjusted->mainH);
    CopyArray(m_main->secularG, m_adjusted->secularG);
    CopyArray(m_main->secularH, m_adjusted->secularH);
}

MagFieldModel::~MagFieldModel() = default;

void MagFieldModel::LoadCoefficients() {
    MagModelCoeffs& set = *m_main;
    set.mainG[0] = set.mainH[0] = set.secularG[0] = set.secularH[0] = 0.0;
    for (int n = 1; n <= kMagFieldMaxDegree; ++n) {
        set.mainH[MagFieldSlot(n, 0)] = 0.0;
        set.secularH[MagFieldSlot(n, 0)] = 0.0;
    }
    set.epoch = kEpoch;
    std::memcpy(set.modelName, kModelName, sizeof kModelName);

    // Position i of a block: k = floor(sqrt(i)) counts the h(n, 0) terms the table leaves out
    // before it, so u = i + k numbers g and h alternately from slot 1.
    int k = 0;
    for (int i = 0; i < kMagFieldCoefficientCount; ++i) {
        while ((k + 1) * (k + 1) <= i) {
            ++k;
        }
        const int u = i + k;
        const double mainValue = kMagFieldTable[kMagFieldMainOffset + i];
        const double secularValue = kMagFieldTable[kMagFieldSecularOffset + i];
        if (u % 2 == 0) {
            const int s = u / 2 + 1;
            set.mainG[s] = mainValue;
            set.secularG[s] = secularValue;
        } else {
            const int s = (u - 1) / 2 + 1;
            set.mainH[s] = mainValue;
            set.secularH[s] = secularValue;
        }
    }
}

void MagFieldModel::LoadGeoid() {
    GeoidGrid& grid = *m_geoid;
    grid.columns = kGeoidColumns;
    grid.rows = kGeoidRows;
    grid.headerItems = kGeoidHeaderItems;
    grid.count = kMagFieldGeoidCount;
    grid.heights = std::make_unique_for_overwrite<float[]>(grid.count);
    for (int i = 0; i < grid.count; ++i) {
        grid.heights[i] = static_cast<float>(kMagFieldTable[kMagFieldGeoidOffset + i]);
    }
    grid.scale = kGeoidScale;
}

void MagFieldModel::GetGeoidHeight(double latitude, double longitude,
                                   double* heightMetres) const noexcept {
    // Outside this range the cell indices would leave the grid.
    if (!(latitude >= -90.0 && latitude <= 90.0 && longitude >= -180.0 && longitude <= 360.0)) {
        *heightMetres = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    const GeoidGrid& grid = *m_geoid;
    if (longitude < 0.0) {
        longitude += 360.0;
    }
    const int cx = grid.columns / (360 / grid.scale);
    const int cy = grid.rows / (180 / grid.scale);
    const double x = (longitude * cx) / grid.scale;
    const double y = ((90.0 - latitude) * cy) / grid.scale;
    int px = static_cast<int>(std::floor(x));
    if (px + 1 == grid.columns) {
        --px;
    }
    int py = static_cast<int>(std::floor(y));
    if (py + 1 == grid.rows) {
        --py;
    }
    const double nw = grid.heights[py * grid.columns + px];
    const double ne = grid.heights[py * grid.columns + px + 1];
    const double sw = grid.heights[(py + 1) * grid.columns + px];
    const double se = grid.heights[(py + 1) * grid.columns + px + 1];
    const double dx = x - px;
    const double dy = y - py;
    const double upper = nw + dx * (ne - nw);
    const double lower = sw + dx * (se - sw);
    *heightMetres = upper + dy * (lower - upper);
}

void MagFieldModel::ResolveEllipsoidHeight(GeodeticCoord* point) const noexcept {
    if (point->useGeoid) {
        double geoidMetres = 0.0;
        GetGeoidHeight(point->latitude, point->longitude, &geoidMetres);
        point->heightAboveEllipsoid = point->heightAboveGeoid + geoidMetres / 1000.0;
    } else {
        point->heightAboveEllipsoid = point->heightAboveGeoid;
    }
}
