// The calendar page's geometry: everything is placed from the client size at run time, so one
// template serves every screen. u, the layout unit, is W / 14 - 2; products with decimal
// factors are taken in floating point and rounded down.
#include <cmath>

#include "pages/calendar/MyDlg1.h"
#include "shell/PrivateMessages.h"

using namespace calendar_page;

namespace {

int Floor(double x) {
    return static_cast<int>(std::floor(x));
}

struct RowLines {
    int top;
    int bottom;
};

// The top and bottom lines of the six rows of cells.
RowLines LinesOfRow(int row, int u) {
    switch (row) {
        case 0:
            return {2 * u + 2, 3 * u + 2};
        case 1:
            return {Floor(4.2 * u), Floor(5.1 * u + 2)};
        case 2:
            return {Floor(6.3 * u), Floor(7.3 * u)};
        case 3:
            return {Floor(8.42 * u), Floor(9.39 * u)};
        case 4:
            return {Floor(10.5 * u), Floor(11.5 * u)};
        default:
            return {Floor(12.6 * u), Floor(13.6 * u)};
    }
}

CStatic& Cell(int c, int k) {
    return s_cellLabels[4 * c + k];
}

CStatic& Single(int id) {
    for (int i = 0; i < 19; ++i) {
        if (kSingleStaticIds[i] == id) {
            return s_singleStatics[i];
        }
    }
    return s_singleStatics[0];
}

// The four labels of a cell: first and second on the top line, third and fourth below.
void PlaceCell(int c, int x, int secondX, RowLines lines, int u) {
    Cell(c, 0).MoveWindow(x, lines.top, u, u, TRUE);
    Cell(c, 1).MoveWindow(secondX, lines.top, u, u, TRUE);
    Cell(c, 2).MoveWindow(x, lines.bottom, u, u, TRUE);
    Cell(c, 3).MoveWindow(secondX, lines.bottom, u, u, TRUE);
}

void MakeFont(CFont& font, int height, int weight) {
    font.DeleteObject();
    font.CreateFont(height, 0, 0, 20, weight, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0, u"Arial");
}

}  // namespace

void MyDlg1::LayoutGrid() {
    CRect client;
    GetClientRect(&client);
    m_clientWidth = client.Width();
    m_clientHeight = client.Height();
    const int u = m_clientWidth / 14 - 2;
    const int pitch = m_clientWidth / 7;
    s_gridUnit = u;

    for (int k = 0; k * pitch < (13 * pitch) / 2; ++k) {
        const int x = k * pitch;
        for (int row = 0; row < 5; ++row) {
            PlaceCell(7 * row + k, x, x + u, LinesOfRow(row, u), u);
        }
    }
    PlaceCell(35, 0, u, LinesOfRow(5, u), u);
    PlaceCell(36, Floor(2.1 * u), Floor(3.1 * u), LinesOfRow(5, u), u);

    constexpr int kHeaders[7] = {1150, 1170, 1171, 1172, 1173, 1174, 1175};
    for (int i = 0; i < 7; ++i) {
        Single(kHeaders[i])
            .MoveWindow(2 * i * (u + 2), Floor(1.2 * u), 2 * u, Floor(0.9 * u), TRUE);
    }

    Single(1177).MoveWindow(Floor(1.54 * u), Floor(15.3 * u), Floor(1.8 * u), u, TRUE);
    Single(1178).MoveWindow(Floor(3.3 * u), Floor(15.3 * u), Floor(1.8 * u), u, TRUE);
    Single(1179).MoveWindow(Floor(0.05 * u), Floor(16.3 * u), Floor(3.3 * u), u, TRUE);
    Single(1180).MoveWindow(Floor(3.3 * u), Floor(16.3 * u), Floor(3.38 * u), u, TRUE);
    Single(1181).MoveWindow(Floor(8.9 * u), 16 * u, Floor(1.8 * u), u, TRUE);
    Single(1184).MoveWindow(Floor(10.66 * u), 16 * u, Floor(1.8 * u), u, TRUE);
    Single(1185).MoveWindow(Floor(6.6 * u), 17 * u, Floor(4.1 * u), u, TRUE);
    Single(1186).MoveWindow(Floor(10.66 * u), 17 * u, Floor(4.1 * u), u, TRUE);

    Single(1182).MoveWindow(Floor(4.2 * u), Floor(12.5 * u), Floor(10.5 * u), Floor(2.78 * u),
                            TRUE);
    Single(1183).MoveWindow(Floor(4.6 * u), Floor(13.3 * u), 3 * u, Floor(1.77 * u), TRUE);
    Single(1183).BringWindowToTop();
    Single(1187).MoveWindow(Floor(7.68 * u), Floor(13.3 * u), Floor(3.1 * u), Floor(1.77 * u),
                            TRUE);
    Single(1187).BringWindowToTop();
    Single(1188).MoveWindow(Floor(10.95 * u), Floor(13.3 * u), Floor(3.1 * u), Floor(1.77 * u),
                            TRUE);
    Single(1188).BringWindowToTop();

    MakeFont(m_legendFont, u < 17 ? 13 : (u < 25 ? 15 : 23), 700);
    for (int id : {1182, 1183, 1187, 1188}) {
        Single(id).SetFont(&m_legendFont, TRUE);
    }
    MakeFont(m_captionFont, Floor(0.65 * u), 700);
    for (int id : {1177, 1178, 1181, 1184, 1179, 1180, 1185, 1186}) {
        Single(id).SetFont(&m_captionFont, TRUE);
    }
    MakeFont(m_headerFont, Floor(0.8 * u), 400);
    for (int id : kHeaders) {
        Single(id).SetFont(&m_headerFont, TRUE);
    }
    m_farsiCheck.SetFont(&m_headerFont, TRUE);
    m_exitButton.SetFont(&m_headerFont, TRUE);
    m_todayButton.SetFont(&m_headerFont, TRUE);

    m_todayButton.MoveWindow(Floor(4.5 * u), 19 * u, Floor(2.9 * u), Floor(2.1 * u), TRUE);
    m_exitButton.MoveWindow(Floor(7.3 * u), 19 * u, Floor(2.9 * u), Floor(2.1 * u), TRUE);

    MakeFont(m_cellFont, Floor(0.72 * u), 700);
    for (auto& label : s_cellLabels) {
        label.SetFont(&m_cellFont, TRUE);
    }
    MakeFont(m_markerFont, Floor(0.88 * u), 700);
    for (int c = 0; c < kCellCount; ++c) {
        Cell(c, 0).SetFont(&m_markerFont, TRUE);
    }
    MakeFont(m_listFont, Floor(0.8 * u), 400);
    m_monthCombo.SetFont(&m_listFont, TRUE);
    m_yearCombo.SetFont(&m_listFont, TRUE);

    m_farsiCheck.MoveWindow(0, 2, m_clientWidth / 6, m_clientWidth / 20, TRUE);
    FillTexts();
}

void MyDlg1::PlaceLists() {
    const int w = m_clientWidth;
    const int h = m_clientHeight;
    m_monthCombo.MoveWindow(Floor(w / 1.7), 0, w / 3, Floor(h / 3.5), TRUE);
    m_yearCombo.MoveWindow(w / 3, 0, Floor(w / 4.4), Floor(h / 3.5), TRUE);
}

void MyDlg1::PlaceOverflowCells(double unit, const double (&factors)[4]) {
    const int u = s_gridUnit;
    const RowLines lines = LinesOfRow(5, u);
    PlaceCell(35, Floor(factors[0] * unit), Floor(factors[1] * unit), lines, u);
    PlaceCell(36, Floor(factors[2] * unit), Floor(factors[3] * unit), lines, u);
}

void MyDlg1::ApplyLanguage() {
    CRect window;
    GetWindowRect(&window);
    ScreenToClient(&window);
    const int v = static_cast<int>(window.Width() / 14.5);
    const int u = s_gridUnit;
    FillTexts();
    const bool farsi = InFarsi();
    const int legendTop = Floor(13.3 * u);
    const int legendHeight = Floor(1.77 * u);
    if (!farsi) {
        Single(1182).MoveWindow(Floor(4.2 * u), Floor(12.5 * u), Floor(10.5 * u), Floor(2.78 * u),
                                TRUE);
        Single(1183).MoveWindow(Floor(4.5 * u), legendTop, 3 * u, legendHeight, TRUE);
        Single(1187).MoveWindow(Floor(7.66 * u), legendTop, 3 * u, legendHeight, TRUE);
        Single(1188).MoveWindow(Floor(10.9 * u), legendTop, 3 * u, legendHeight, TRUE);
        PlaceOverflowCells(u, {0.02, 1.02, 2.17, 3.17});
        Single(1182).SetWindowText(u"Click to Show/Hide cells");
        Single(1183).SetWindowText(u"Christian");
        Single(1187).SetWindowText(u"Solar Hejira");
        Single(1188).SetWindowText(u"Lunar Hejira");
    } else {
        Single(1182).MoveWindow(Floor(0.1 * u), Floor(12.5 * u), Floor(10.5 * u), Floor(2.78 * u),
                                TRUE);
        Single(1183).MoveWindow(Floor(0.4 * v), legendTop, 3 * u, Floor(1.77 * v), TRUE);
        Single(1187).MoveWindow(Floor(3.7 * v), legendTop, 3 * u, legendHeight, TRUE);
        Single(1188).MoveWindow(Floor(7.0 * v), legendTop, 3 * u, legendHeight, TRUE);
        PlaceOverflowCells(v, {10.68, 11.68, 12.76, 13.76});
        Single(1182).SetWindowText(u"حذف و اضافه کردن خانه های جدول");
        Single(1183).SetWindowText(u"میلادی");
        Single(1187).SetWindowText(u"هجری شمسی");
        Single(1188).SetWindowText(u"هجری قمری");
    }
    if (CWnd* parent = GetParent()) {
        parent->PostMessage(UM_LANGUAGE, farsi ? 1 : 0, 0);
    }
}
