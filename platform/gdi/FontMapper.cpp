#include "platform/gdi/FontMapper.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/base/CString.h"

namespace {

struct Proportions {
    double ascent;  // in em
    double descent;
};

// The platform's usual sans-serif face: the metrics of fonts asked for by character height,
// which the dialog units and the controls' heights are built on.
constexpr Proportions kUsual{0.905, 0.212};
// The device's narrow user-interface face, which the pages' boxes are sized for: a cell height
// holds its letters at the size that face draws them, smaller than the usual face's.
constexpr Proportions kDevice{1.0005, 0.2065};
// How deep the mapped faces reach below the baseline, in em: the Persian face's own descent,
// for the marks and tails below its letters. A cell height keeps that much under its baseline,
// so that they stay inside the cell; the tallest letters of both faces still fit above.
constexpr double kDeepestDescent = 0.293;

const Proportions& ProportionsFor(LONG height) {
    return height > 0 ? kDevice : kUsual;
}

// Behind the mapped face: Persian in a face of compact user-interface heights, so that the
// marks above and below its letters stay inside boxes one line high; then the other scripts
// and symbols.
constexpr const char* kFallback =
    ", Noto Sans Arabic UI, Noto Sans Arabic, Noto Naskh Arabic, Noto Sans, Noto Sans Thai, "
    "Noto Looped Thai, DejaVu Sans, Noto Sans Symbols, Noto Sans Symbols2";

double EmPixels(LONG height) {
    if (height < 0) {
        return -static_cast<double>(height);
    }
    const double cell = height == 0 ? FontMapper::kDefaultCellHeight : height;
    const Proportions& p = ProportionsFor(height);
    return cell / (p.ascent + p.descent);
}

bool SameFace(std::u16string_view a, const char* b) {
    std::size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        char16_t x = a[i];
        char y = b[i];
        if (x >= u'A' && x <= u'Z') {
            x = static_cast<char16_t>(x - u'A' + u'a');
        }
        if (y >= 'A' && y <= 'Z') {
            y = static_cast<char>(y - 'A' + 'a');
        }
        if (x != static_cast<char16_t>(y)) {
            return false;
        }
    }
    return i == a.size() && !b[i];
}

}  // namespace

std::string FontMapper::FamiliesFor(std::u16string_view faceName) {
    // The sans-serif faces of the platform all map to one installed face with the widths of
    // the device's narrow user-interface face; serif and fixed faces keep their kind.
    std::string primary = "Arimo";
    if (SameFace(faceName, "Courier New") || SameFace(faceName, "Courier")) {
        primary = "DejaVu Sans Mono";
    } else if (SameFace(faceName, "Times New Roman")) {
        primary = "DejaVu Serif";
    }
    return primary + kFallback;
}

FontSpec FontMapper::Resolve(const LOGFONTW& font) {
    FontSpec resolved;
    std::u16string_view face(font.lfFaceName);
    resolved.families = FamiliesFor(face.substr(0, face.find(u'\0')));
    resolved.emPixels = EmPixels(font.lfHeight);
    resolved.weight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : static_cast<int>(font.lfWeight);
    resolved.italic = font.lfItalic != 0;
    resolved.underline = font.lfUnderline != 0;
    resolved.strikeOut = font.lfStrikeOut != 0;
    return resolved;
}

TEXTMETRICW FontMapper::NominalMetrics(const LOGFONTW& font) {
    const double em = EmPixels(font.lfHeight);
    const Proportions& p = ProportionsFor(font.lfHeight);
    TEXTMETRICW tm;
    tm.tmAscent = static_cast<LONG>(std::lround(em * p.ascent));
    tm.tmDescent = static_cast<LONG>(std::lround(em * p.descent));
    tm.tmHeight = font.lfHeight > 0 ? font.lfHeight : tm.tmAscent + tm.tmDescent;
    if (font.lfHeight > 0) {
        tm.tmDescent = static_cast<LONG>(std::lround(em * kDeepestDescent));
        tm.tmAscent = tm.tmHeight - tm.tmDescent;
    }
    tm.tmInternalLeading = std::max<LONG>(0, tm.tmHeight - static_cast<LONG>(std::lround(em)));
    tm.tmWeight = font.lfWeight == FW_DONTCARE ? FW_NORMAL : font.lfWeight;
    return tm;
}
