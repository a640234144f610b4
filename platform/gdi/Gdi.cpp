#include "platform/gdi/Gdi.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "platform/base/Unsupported.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObject.h"

namespace {

GdiObjectTable& Objects() {
    return GdiObjectTable::Instance();
}

DeviceContext* Dc(HDC dc) {
    return DeviceContext::IsLive(dc) ? dc : nullptr;
}

std::u16string_view View(LPCWSTR text, int length) {
    if (!text) {
        return {};
    }
    return length < 0 ? std::u16string_view(text) : std::u16string_view(text, length);
}

}  // namespace

HPEN CreatePen(int style, int width, COLORREF color) {
    if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME) {
        ReportUnsupported("a pen style other than solid", "drawn solid");
    }
    return static_cast<HPEN>(Objects().Add(new GdiPen(style, width, color & 0xFFFFFF)));
}

HBRUSH CreateSolidBrush(COLORREF color) {
    return static_cast<HBRUSH>(Objects().Add(new GdiBrush(color & 0xFFFFFF, false)));
}

HFONT CreateFontIndirect(const LOGFONTW* font) {
    if (!font) {
        return nullptr;
    }
    return static_cast<HFONT>(Objects().Add(new GdiFont(*font)));
}

HFONT CreateFont(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                 DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision,
                 DWORD clipPrecision, DWORD quality, DWORD pitchAndFamily, LPCWSTR faceName) {
    LOGFONTW f;
    f.lfHeight = height;
    f.lfWidth = width;
    f.lfEscapement = escapement;
    f.lfOrientation = orientation;
    f.lfWeight = weight;
    f.lfItalic = static_cast<BYTE>(italic);
    f.lfUnderline = static_cast<BYTE>(underline);
    f.lfStrikeOut = static_cast<BYTE>(strikeOut);
    f.lfCharSet = static_cast<BYTE>(charSet);
    f.lfOutPrecision = static_cast<BYTE>(outPrecision);
    f.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    f.lfQuality = static_cast<BYTE>(quality);
    f.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    const std::u16string_view face = View(faceName, -1);
    face.substr(0, LF_FACESIZE - 1).copy(f.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirect(&f);
}

HGDIOBJ GetStockObject(int index) {
    return Objects().Stock(index);
}

BOOL DeleteObject(HGDIOBJ object) {
    return Objects().Delete(object);
}

int GetObject(HGDIOBJ object, int size, LPVOID buffer) {
    auto* font = Objects().FindAs<GdiFont>(object, GdiKind::Font);
    if (!font) {
        return 0;
    }
    if (!buffer) {
        return static_cast<int>(sizeof(LOGFONTW));
    }
    if (size < static_cast<int>(sizeof(LOGFONTW))) {
        return 0;
    }
    std::memcpy(buffer, &font->logFont, sizeof(LOGFONTW));
    return static_cast<int>(sizeof(LOGFONTW));
}

HGDIOBJ SelectObject(HDC dc, HGDIOBJ object) {
    DeviceContext* d = Dc(dc);
    return d ? d->Select(object) : nullptr;
}

HGDIOBJ GetCurrentObject(HDC dc, UINT type) {
    DeviceContext* d = Dc(dc);
    if (!d) {
        return nullptr;
    }
    switch (type) {
        case OBJ_PEN:
            return d->Current(GdiKind::Pen);
        case OBJ_BRUSH:
            return d->Current(GdiKind::Brush);
        case OBJ_FONT:
            return d->Current(GdiKind::Font);
        default:
            return nullptr;
    }
}

COLORREF SetTextColor(HDC dc, COLORREF color) {
    DeviceContext* d = Dc(dc);
    return d ? d->SetTextColor(color) : CLR_INVALID;
}

COLORREF GetTextColor(HDC dc) {
    DeviceContext* d = Dc(dc);
    return d ? d->TextColor() : CLR_INVALID;
}

COLORREF SetBkColor(HDC dc, COLORREF color) {
    DeviceContext* d = Dc(dc);
    return d ? d->SetBkColor(color) : CLR_INVALID;
}

COLORREF GetBkColor(HDC dc) {
    DeviceContext* d = Dc(dc);
    return d ? d->BkColor() : CLR_INVALID;
}

int SetBkMode(HDC dc, int mode) {
    DeviceContext* d = Dc(dc);
    return d ? d->SetBkMode(mode) : 0;
}

int GetBkMode(HDC dc) {
    DeviceContext* d = Dc(dc);
    return d ? d->BkMode() : 0;
}

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    DeviceContext* d = Dc(dc);
    auto* b = Objects().FindAs<GdiBrush>(brush, GdiKind::Brush);
    if (!d || !b || !rect) {
        return 0;
    }
    d->FillRect(*rect, *b);
    return 1;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = Dc(dc);
    if (!d) {
        return FALSE;
    }
    d->Rectangle(left, top, right, bottom);
    return TRUE;
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    DeviceContext* d = Dc(dc);
    if (!d) {
        return FALSE;
    }
    d->Ellipse(left, top, right, bottom);
    return TRUE;
}

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    DeviceContext* d = Dc(dc);
    if (!d) {
        return FALSE;
    }
    const POINT p = d->MoveTo(x, y);
    if (previous) {
        *previous = p;
    }
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    DeviceContext* d = Dc(dc);
    if (!d) {
        return FALSE;
    }
    d->LineTo(x, y);
    return TRUE;
}

BOOL Polygon(HDC dc, const POINT* points, int count) {
    DeviceContext* d = Dc(dc);
    if (!d || !points || count < 2) {
        return FALSE;
    }
    d->Polygon(points, count);
    return TRUE;
}

BOOL TextOut(HDC dc, int x, int y, LPCWSTR text, int length) {
    DeviceContext* d = Dc(dc);
    if (!d || (!text && length != 0) || length < 0) {
        return FALSE;
    }
    d->TextOut(x, y, View(text, length));
    return TRUE;
}

int DrawText(HDC dc, LPCWSTR text, int length, LPRECT rect, UINT format) {
    DeviceContext* d = Dc(dc);
    if (!d || !rect || (!text && length != 0)) {
        return 0;
    }
    if (format & DT_END_ELLIPSIS) {
        ReportUnsupported("DT_END_ELLIPSIS in DrawText", "the text is cut off");
    }
    return d->DrawText(View(text, length), *rect, format);
}

BOOL GetTextExtentPoint32(HDC dc, LPCWSTR text, int length, LPSIZE size) {
    DeviceContext* d = Dc(dc);
    if (!d || !size || (!text && length != 0) || length < 0) {
        return FALSE;
    }
    *size = d->TextExtent(View(text, length));
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRICW* metrics) {
    DeviceContext* d = Dc(dc);
    if (!d || !metrics) {
        return FALSE;
    }
    *metrics = d->TextMetrics();
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    DeviceContext* d = Dc(dc);
    return d ? d->DeviceCaps(index) : 0;
}
