#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

// The shift, at most the room on the other side, that brings an overhang on one side back
// inside [low, high); nothing when both sides overhang or neither does.
int ShiftInside(int inkLow, int inkHigh, int low, int high) {
    if (inkLow < low && inkHigh < high) {
        return std::min(low - inkLow, high - inkHigh);
    }
    if (inkHigh > high && inkLow > low) {
        return -std::min(inkHigh - high, inkLow - low);
    }
    return 0;
}

// Text is cut at its rectangle; where a face's letters overhang one side of it (a mark above,
// a tail reaching back before the line's start) and the other side has room, the lines move
// by as much as that room allows.
void KeepInkInside(const std::vector<RECT>& ink, const RECT& box, std::vector<int>& xs,
                   std::vector<int>& baselines) {
    RECT all{};
    for (std::size_t i = 0; i < ink.size() && i < xs.size(); ++i) {
        if (IsRectEmpty(&ink[i])) {
            continue;
        }
        xs[i] += ShiftInside(ink[i].left, ink[i].right, box.left, box.right);
        UnionRect(&all, &all, &ink[i]);
    }
    if (IsRectEmpty(&all)) {
        return;
    }
    const int dy = ShiftInside(all.top, all.bottom, box.top, box.bottom);
    for (int& baseline : baselines) {
        baseline += dy;
    }
}

std::mutex& LiveMutex() {
    static std::mutex m;
    return m;
}

std::unordered_set<const DeviceContext*>& LiveSet() {
    static std::unordered_set<const DeviceContext*> set;
    return set;
}

GdiObjectTable& Objects() {
    return GdiObjectTable::Instance();
}

// Text for a single line: line breaks and other control characters show as spaces.
std::u16string SingleLine(std::u16string_view text) {
    std::u16string s(text);
    for (char16_t& c : s) {
        if (c < 0x20 && c != u'\t') {
            c = u' ';
        }
    }
    return s;
}

// Removes the mnemonic markers: "&x" shows x, "&&" shows "&".
std::u16string WithoutPrefixes(std::u16string_view text) {
    std::u16string s;
    s.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        }
        s += text[i];
    }
    return s;
}

}  // namespace

DeviceContext::DeviceContext(RenderBackend& backend, POINT origin, RECT clip, int dpi)
    : backend_(backend),
      origin_(origin),
      clip_(clip),
      dpi_(dpi),
      pen_(static_cast<HPEN>(Objects().Stock(BLACK_PEN))),
      brush_(static_cast<HBRUSH>(Objects().Stock(WHITE_BRUSH))),
      font_(static_cast<HFONT>(Objects().Stock(SYSTEM_FONT))) {
    Objects().Selected(pen_);
    Objects().Selected(brush_);
    Objects().Selected(font_);
    std::lock_guard lock(LiveMutex());
    LiveSet().insert(this);
}

DeviceContext::~DeviceContext() {
    {
        std::lock_guard lock(LiveMutex());
        LiveSet().erase(this);
    }
    Objects().Released(pen_);
    Objects().Released(brush_);
    Objects().Released(font_);
}

bool DeviceContext::IsLive(HDC dc) {
    std::lock_guard lock(LiveMutex());
    return dc && LiveSet().count(dc) > 0;
}

HGDIOBJ DeviceContext::Select(HGDIOBJ object) {
    GdiObject* o = Objects().Find(object);
    if (!o) {
        return nullptr;
    }
    HGDIOBJ previous = nullptr;
    switch (o->Kind()) {
        case GdiKind::Pen:
            previous = pen_;
            pen_ = static_cast<HPEN>(o);
            break;
        case GdiKind::Brush:
            previous = brush_;
            brush_ = static_cast<HBRUSH>(o);
            break;
        case GdiKind::Font:
            previous = font_;
            font_ = static_cast<HFONT>(o);
            break;
    }
    if (previous != o) {
        Objects().Selected(o);
        // A previous object whose deletion was asked for while selected is freed here.
        Objects().Released(previous);
    }
    return previous;
}

HGDIOBJ DeviceContext::Current(GdiKind kind) const {
    switch (kind) {
        case GdiKind::Pen:
            return pen_;
        case GdiKind::Brush:
            return brush_;
        case GdiKind::Font:
            return font_;
    }
    return nullptr;
}

COLORREF DeviceContext::SetTextColor(COLORREF color) {
    return std::exchange(textColor_, color & 0xFFFFFF);
}

COLORREF DeviceContext::SetBkColor(COLORREF color) {
    return std::exchange(bkColor_, color & 0xFFFFFF);
}

int DeviceContext::SetBkMode(int mode) {
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    return std::exchange(bkMode_, mode);
}

RECT DeviceContext::ToDevice(const RECT& r) const {
    return RECT{r.left + origin_.x, r.top + origin_.y, r.right + origin_.x, r.bottom + origin_.y};
}

const GdiFont& DeviceContext::Font() const {
    return *font_;
}

void DeviceContext::FillRect(const RECT& rect, const GdiBrush& brush) {
    if (brush.hollow) {
        return;
    }
    std::lock_guard lock(backend_.Mutex());
    backend_.SetClip(clip_);
    backend_.FillRect(ToDevice(rect), brush.color);
}

void DeviceContext::Rectangle(int left, int top, int right, int bottom) {
    std::lock_guard lock(backend_.Mutex());
    backend_.SetClip(clip_);
    const bool pen = pen_->style != PS_NULL;
    if (!brush_->hollow) {
        // Without a pen the platform fills one pixel less at the right and bottom.
        RECT inner{left, top, pen ? right : right - 1, pen ? bottom : bottom - 1};
        backend_.FillRect(ToDevice(inner), brush_->color);
    }
    if (pen) {
        const int w = std::max(pen_->width, 1);
        const int a = w / 2;  // pixels outside the path
        const int b = w - a;  // pixels on and inside it
        const COLORREF c = pen_->color;
        const int l = left, t = top, r = right - 1, btm = bottom - 1;
        backend_.FillRect(ToDevice(RECT{l - a, t - a, r + b, t + b}), c);
        backend_.FillRect(ToDevice(RECT{l - a, btm - a, r + b, btm + b}), c);
        backend_.FillRect(ToDevice(RECT{l - a, t - a, l + b, btm + b}), c);
        backend_.FillRect(ToDevice(RECT{r - a, t - a, r + b, btm + b}), c);
    }
}

void DeviceContext::StrokeAndFill(const PathFigure& figure, bool fill) {
    std::lock_guard lock(backend_.Mutex());
    backend_.SetClip(clip_);
    if (fill && !brush_->hollow) {
        backend_.Fill(figure, brush_->color);
    }
    if (pen_->style != PS_NULL) {
        backend_.Stroke(figure, std::max(pen_->width, 1), pen_->color);
    }
}

void DeviceContext::Ellipse(int left, int top, int right, int bottom) {
    // The ellipse passes through the centres of the box's edge pixels; the right and bottom
    // edges are excluded, as for rectangles.
    PathFigure f;
    f.kind = PathFigure::Kind::Ellipse;
    f.xs = {left + origin_.x + 0.5, right + origin_.x - 0.5};
    f.ys = {top + origin_.y + 0.5, bottom + origin_.y - 0.5};
    StrokeAndFill(f, true);
}

POINT DeviceContext::MoveTo(int x, int y) {
    return std::exchange(position_, POINT{x, y});
}

void DeviceContext::LineTo(int x, int y) {
    // The line covers its first pixel and stops before its last, in either direction: the
    // stroke runs between the pixel centres, moved back by half a pixel along the line.
    const double dx = x - position_.x;
    const double dy = y - position_.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    const double bx = length > 0 ? 0.5 * dx / length : 0;
    const double by = length > 0 ? 0.5 * dy / length : 0;
    PathFigure f;
    f.kind = PathFigure::Kind::Polyline;
    f.xs = {position_.x + origin_.x + 0.5 - bx, x + origin_.x + 0.5 - bx};
    f.ys = {position_.y + origin_.y + 0.5 - by, y + origin_.y + 0.5 - by};
    StrokeAndFill(f, false);
    position_ = POINT{x, y};
}

void DeviceContext::Polygon(const POINT* points, int count) {
    if (!points || count < 2) {
        return;
    }
    PathFigure f;
    f.kind = PathFigure::Kind::Polygon;
    for (int i = 0; i < count; ++i) {
        f.xs.push_back(points[i].x + origin_.x + 0.5);
        f.ys.push_back(points[i].y + origin_.y + 0.5);
    }
    StrokeAndFill(f, true);
}

void DeviceContext::TextOut(int x, int y, std::u16string_view text) {
    const std::u16string line = SingleLine(text);
    TextRequest request{&Font().resolved, line, 0, false};
    const TEXTMETRICW& tm = Font().metrics;
    std::lock_guard lock(backend_.Mutex());
    backend_.SetClip(clip_);
    const std::vector<int> widths = backend_.MeasureText(request);
    const int width = widths.empty() ? 0 : widths.front();
    if (bkMode_ == OPAQUE) {
        backend_.FillRect(ToDevice(RECT{x, y, x + width, y + tm.tmHeight}), bkColor_);
    }
    backend_.DrawText(request, {x + origin_.x}, {y + origin_.y + tm.tmAscent}, textColor_);
}

int DeviceContext::DrawText(std::u16string_view text, RECT& rect, UINT format) {
    std::u16string shown = (format & DT_NOPREFIX) ? std::u16string(text) : WithoutPrefixes(text);
    if (format & DT_SINGLELINE) {
        shown = SingleLine(shown);
    } else {
        std::erase(shown, u'\r');
    }
    const bool wrap = (format & DT_WORDBREAK) && !(format & DT_SINGLELINE);
    TextRequest request{&Font().resolved, shown,
                        wrap ? std::max<int>(1, rect.right - rect.left) : 0,
                        (format & DT_RTLREADING) != 0};
    const TEXTMETRICW& tm = Font().metrics;
    std::lock_guard lock(backend_.Mutex());
    std::vector<int> widths = shown.empty() ? std::vector<int>{0} : backend_.MeasureText(request);
    const int lineHeight = tm.tmHeight;
    const int total = lineHeight * static_cast<int>(widths.size());
    if (format & DT_CALCRECT) {
        const int widest = widths.empty() ? 0 : *std::max_element(widths.begin(), widths.end());
        if (!wrap) {
            rect.right = rect.left + widest;
        }
        rect.bottom = rect.top + total;
        return total;
    }
    int top = rect.top;
    int ascent = tm.tmAscent;
    if (format & DT_SINGLELINE) {
        const int boxHeight = rect.bottom - rect.top;
        if (format & DT_BOTTOM) {
            top = rect.bottom - lineHeight;
        } else if (format & DT_VCENTER) {
            top = rect.top + (boxHeight - lineHeight) / 2;
            if (boxHeight < lineHeight && !shown.empty()) {
                // A box lower than the line: its letters, not its cell, are centred, so that
                // as little of them as can be is cut.
                const std::vector<RECT> ink = backend_.InkLines(request, {0}, {0});
                if (!ink.empty() && !IsRectEmpty(&ink.front())) {
                    top = rect.top;
                    ascent =
                        (boxHeight - (ink.front().bottom - ink.front().top)) / 2 - ink.front().top;
                }
            }
        }
    }
    RECT clip = clip_;
    if (!(format & DT_NOCLIP)) {
        RECT device = ToDevice(rect);
        IntersectRect(&clip, &clip, &device);
    }
    backend_.SetClip(clip);
    std::vector<int> xs;
    std::vector<int> baselines;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        int x = rect.left;
        if (format & DT_CENTER) {
            x = rect.left + (rect.right - rect.left - widths[i]) / 2;
        } else if (format & DT_RIGHT) {
            x = rect.right - widths[i];
        }
        const int lineTop = top + static_cast<int>(i) * lineHeight;
        if (bkMode_ == OPAQUE) {
            backend_.FillRect(ToDevice(RECT{x, lineTop, x + widths[i], lineTop + lineHeight}),
                              bkColor_);
        }
        xs.push_back(x + origin_.x);
        baselines.push_back(lineTop + ascent + origin_.y);
    }
    if (!shown.empty()) {
        if (!(format & DT_NOCLIP)) {
            KeepInkInside(backend_.InkLines(request, xs, baselines), ToDevice(rect), xs, baselines);
        }
        backend_.DrawText(request, xs, baselines, textColor_);
    }
    return total;
}

SIZE DeviceContext::TextExtent(std::u16string_view text) {
    const std::u16string line = SingleLine(text);
    TextRequest request{&Font().resolved, line, 0, false};
    std::lock_guard lock(backend_.Mutex());
    const std::vector<int> widths =
        line.empty() ? std::vector<int>{0} : backend_.MeasureText(request);
    return SIZE{widths.empty() ? 0 : widths.front(), Font().metrics.tmHeight};
}

TEXTMETRICW DeviceContext::TextMetrics() {
    TEXTMETRICW tm = Font().metrics;
    const SIZE letters = TextExtent(u"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    tm.tmAveCharWidth = (letters.cx / 26 + 1) / 2;
    tm.tmMaxCharWidth = TextExtent(u"W").cx;
    return tm;
}

int DeviceContext::DeviceCaps(int index) const {
    switch (index) {
        case HORZRES:
            return backend_.Width();
        case VERTRES:
            return backend_.Height();
        case BITSPIXEL:
            return 32;
        case LOGPIXELSX:
        case LOGPIXELSY:
            return dpi_;
        default:
            return 0;
    }
}

void DeviceContext::Scroll(const RECT& area, int dx, int dy) {
    std::lock_guard lock(backend_.Mutex());
    RECT clip;
    RECT device = ToDevice(area);
    if (!IntersectRect(&clip, &clip_, &device)) {
        return;
    }
    backend_.SetClip(clip);
    backend_.Blit(device, POINT{device.left + dx, device.top + dy});
}
