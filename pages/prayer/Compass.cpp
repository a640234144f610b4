// The Qibla compass of the prayer-time page, its paint and its two north radios, and the
// magnetic declination it turns by towards magnetic north.
#include <cmath>
#include <memory>

#include "engine/MagFieldModel.h"
#include "pages/prayer/CompassDrawing.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/prayer/PrayerPageState.h"
#include "resources/PrayerPageIds.h"

namespace prayer_page {
// One-shot flag: starting at 1 makes the first DrawCompass draw the arrow upright, and every draw
// clears it, so later draws turn the arrow by the bearing.
BYTE s_compassUpright = 1;
}  // namespace prayer_page

using namespace prayer_page;

// The base paint runs first and the compass is then drawn over it through a client DC.
void MyDlg2::OnPaint() {
    CDialog::OnPaint();
    DrawCompass();
}

// Both north radios only redraw; DrawCompass reads which radio is checked.
void MyDlg2::OnBnClickedMagneticNorth() {
    DrawCompass();
}

void MyDlg2::OnBnClickedTrueNorth() {
    DrawCompass();
}

// Nothing is drawn before the window exists. The declination is looked up only while the
// magnetic-north radio is checked and otherwise stays at the input's 0. The figures come from
// CompassFigures in drawing order, and each pen is put back after its figure.
void MyDlg2::DrawCompass() {
    if (!m_hWnd) {
        return;
    }
    CompassInput input;
    if (IsDlgButtonChecked(IDC_MAGNETIC_NORTH) == 1) {
        input.declination = GetDeclination(s_latitude, s_longitude, s_year, s_month, s_day);
    }
    input.latitude = s_latitude;
    input.longitude = s_longitude;
    input.heading = s_heading;
    input.upright = s_compassUpright != 0;
    s_compassUpright = 0;
    CRect client;
    GetClientRect(&client);
    input.clientWidth = client.Width();
    CRect date;
    // The compass hangs below the date label, measured from the top of its window rectangle.
    s_controls.dateLabel.GetWindowRect(&date);
    input.dateLabelTop = date.top;

    CClientDC dc(this);
    CBrush* previousBrush = nullptr;
    bool first = true;
    for (const CompassFigure& figure : CompassFigures(input)) {
        CPen pen(PS_SOLID, figure.penWidth, figure.penColor);
        CPen* previousPen = dc.SelectObject(&pen);
        if (figure.brush >= 0) {
            CBrush* old = dc.SelectObject(m_brushes[static_cast<std::size_t>(figure.brush)].get());
            // The brush displaced by the first figure's selection is the DC's own, so only that
            // one is kept to restore; later selections displace the page's brushes.
            if (first) {
                previousBrush = old;
            }
        }
        first = false;
        const auto& p = figure.points;
        switch (figure.kind) {
            case CompassFigure::Kind::Ellipse:
                dc.Ellipse(p[0].x, p[0].y, p[1].x, p[1].y);
                break;
            case CompassFigure::Kind::Lines:
                // The points go in pairs, each pair one stroke; an odd last point is not drawn.
                for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
                    dc.MoveTo(p[i]);
                    dc.LineTo(p[i + 1]);
                }
                break;
            case CompassFigure::Kind::Triangle:
                dc.Polygon(p.data(), static_cast<int>(p.size()));
                break;
        }
        dc.SelectObject(previousPen);
    }
    if (previousBrush) {
        dc.SelectObject(previousBrush);
    }
}

// Builds the place at height 1.0, turns the date into a decimal year, then has a new model resolve
// the height, convert the point to spherical coordinates, move to the date and compute the field;
// the declination is returned in degrees east.
double MyDlg2::GetDeclination(double latitude, double longitude, int year, int month, int day) {
    GeodeticCoord point;
    point.useGeoid = false;
    point.longitude = longitude;
    point.latitude = latitude;
    point.heightAboveGeoid = 1.0;
    MagFieldDate date;
    date.year = year;
    date.month = month;
    date.day = day;
    ToDecimalYear(&date);
    auto model = std::make_unique<MagFieldModel>();
    model->ResolveEllipsoidHeight(&point);
    GeocentricCoord spherical;
    model->ToSpherical(point, &spherical);
    model->AdjustToDate(date);
    MagFieldElements elements;
    model->ComputeField(spherical, point, &elements);
    return elements.declination;
}

// The day of the year counted from January 1, as a fraction of the year's length. For 2012-03-01,
// leap is 1, dayOfYear is 1 + 31 + 29 = 61, and the result is 2012 + 60/366. The m <= 12 bound
// keeps a month above 12 inside the table.
void MyDlg2::ToDecimalYear(MagFieldDate* date) {
    static constexpr int kLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const int leap = date->year % 4 == 0 ? 1 : 0;
    int dayOfYear = date->day;
    for (int m = 1; m < date->month && m <= 12; ++m) {
        dayOfYear += kLengths[m - 1] + (m == 2 ? leap : 0);
    }
    date->decimalYear = date->year + (dayOfYear - 1) / static_cast<double>(365 + leap);
}
