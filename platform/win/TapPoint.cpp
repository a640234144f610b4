#include "platform/win/TapPoint.h"

#include <vector>

#include "platform/base/CString.h"
#include "platform/win/WindowManager.h"
#include "platform/win/WindowStyles.h"

namespace {

// A window as a message names it: "control 1000 (SysTabControl32)", or one without an id by its
// class and text: "window #32770 \"Alert!\"".
std::string Describe(const Window& w) {
    const std::string cls = Utf16ToUtf8(w.cls ? w.cls->name : u"");
    if ((w.style & WS_CHILD) && w.id != 0) {
        return "control " + std::to_string(w.id) + " (" + cls + ")";
    }
    std::string name = "window " + cls;
    if (!w.text.empty()) {
        name += " \"" + Utf16ToUtf8(w.text) + "\"";
    }
    return name;
}

// Where a rectangle lies that misses the area: "below", "above" or "beside" it.
std::string Side(const RECT& r, const RECT& area) {
    if (r.top >= area.bottom) {
        return "below";
    }
    if (r.bottom <= area.top) {
        return "above";
    }
    return "beside";
}

std::string Beyond(const RECT& r, const RECT& area, const std::string& what) {
    const std::string side = Side(r, area);
    // A page scrolls up and down under the finger.
    return "lies " + side + " " + what + (side == "beside" ? "" : "; drag the page first");
}

long Area(const RECT& r) {
    return static_cast<long>(r.right - r.left) * (r.bottom - r.top);
}

// What the pieces keep outside the cut.
std::vector<RECT> Cut(const std::vector<RECT>& pieces, const RECT& cut) {
    std::vector<RECT> kept;
    for (const RECT& p : pieces) {
        RECT in;
        if (!IntersectRect(&in, &p, &cut)) {
            kept.push_back(p);
            continue;
        }
        if (p.top < in.top) {
            kept.push_back(RECT{p.left, p.top, p.right, in.top});
        }
        if (in.bottom < p.bottom) {
            kept.push_back(RECT{p.left, in.bottom, p.right, p.bottom});
        }
        if (p.left < in.left) {
            kept.push_back(RECT{p.left, in.top, in.left, in.bottom});
        }
        if (in.right < p.right) {
            kept.push_back(RECT{in.right, in.top, p.right, in.bottom});
        }
    }
    return kept;
}

// The windows drawn over w that take a tap, each with the screen area it takes: its upper
// siblings and its holders' upper siblings as the hit test finds them, then the top-level
// windows above its own.
std::vector<std::pair<const Window*, RECT>> Covers(const WindowManager& m, const Window& w) {
    std::vector<std::pair<const Window*, RECT>> covers;
    const Window* node = &w;
    for (const Window* parent = m.Find(node->parent); parent;
         node = parent, parent = m.Find(node->parent)) {
        const bool top = parent->handle == m.DesktopHandle();
        for (HWND sibling : parent->children) {
            if (sibling == node->handle) {
                break;
            }
            const Window* s = m.Find(sibling);
            if (!s || !(s->style & WS_VISIBLE)) {
                continue;
            }
            if (top) {
                covers.emplace_back(s, m.ScreenRect(*s));
            } else if (!s->hitTransparent && m.IsEnabled(*s)) {
                covers.emplace_back(s, m.VisibleScreenRect(*s));
            }
        }
    }
    return covers;
}

}  // namespace

TapPoint FindTapPoint(HWND window, const RECT* part) {
    WindowManager& m = WindowManager::Instance();
    std::lock_guard lock(m.Mutex());
    const Window* w = m.Find(window);
    if (!w) {
        return {std::nullopt, "is gone"};
    }
    if (!m.IsVisible(*w)) {
        return {std::nullopt, "is hidden"};
    }
    RECT whole = m.ScreenRect(*w);
    if (part) {
        const POINT o = m.ClientOrigin(*w);
        RECT p = *part;
        OffsetRect(&p, o.x, o.y);
        if (!IntersectRect(&whole, &whole, &p)) {
            return {std::nullopt, "lies outside " + Describe(*w)};
        }
    }
    RECT shown;
    const RECT screen = m.Desktop()->rect;
    if (!IntersectRect(&shown, &whole, &screen)) {
        return {std::nullopt, Beyond(whole, screen, "the screen")};
    }
    for (const Window* holder = m.Find(w->parent); holder && holder->handle != m.DesktopHandle();
         holder = m.Find(holder->parent)) {
        const RECT before = shown;
        const RECT bounds = m.ScreenRect(*holder);
        if (!IntersectRect(&shown, &shown, &bounds)) {
            return {std::nullopt, Beyond(before, bounds, Describe(*holder) + " that holds it")};
        }
    }
    std::vector<RECT> pieces{shown};
    const Window* widest = nullptr;  // the cover that takes most of what shows
    long widestArea = 0;
    for (const auto& [cover, area] : Covers(m, *w)) {
        RECT taken;
        if (!IntersectRect(&taken, &shown, &area)) {
            continue;
        }
        pieces = Cut(pieces, area);
        if (Area(taken) > widestArea) {
            widest = cover;
            widestArea = Area(taken);
        }
    }
    if (pieces.empty()) {
        return {std::nullopt, "is covered by " + Describe(*widest)};
    }
    const POINT centre{(whole.left + whole.right) / 2, (whole.top + whole.bottom) / 2};
    const RECT* largest = &pieces.front();
    for (const RECT& p : pieces) {
        if (PtInRect(&p, centre)) {
            return {centre, {}};
        }
        if (Area(p) > Area(*largest)) {
            largest = &p;
        }
    }
    return {POINT{(largest->left + largest->right) / 2, (largest->top + largest->bottom) / 2}, {}};
}
