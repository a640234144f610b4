#include "platform/gdi/TextShaper.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/base/CString.h"

namespace {

// Enough for every label of a full screen several times over.
constexpr std::size_t kCacheCapacity = 2048;

struct LayoutDeleter {
    void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, LayoutDeleter>;

std::string CacheKey(const TextRequest& r) {
    std::string key = r.font->families;
    key += '|';
    key += std::to_string(r.font->emPixels);
    key += '|';
    key += std::to_string(r.font->weight);
    key += r.font->italic ? 'i' : '-';
    key += r.font->underline ? 'u' : '-';
    key += r.font->strikeOut ? 's' : '-';
    key += r.rightToLeft ? 'r' : 'l';
    key += std::to_string(r.wrapWidth);
    key += '|';
    key += Utf16ToUtf8(r.text);
    return key;
}

}  // namespace

struct TextShaper::Impl {
    PangoContext* contexts[2] = {nullptr, nullptr};      // left-to-right and right-to-left base
    std::list<std::pair<std::string, LayoutPtr>> order;  // most recent first
    std::unordered_map<std::string, decltype(order)::iterator> index;

    Impl() {
        // Font configuration is loaded once, here, before the layout library starts its own
        // loader thread: that thread then finds it ready and only reads it.
        static const bool fontsReady = FcInit() != 0;
        (void)fontsReady;
        PangoFontMap* map = pango_cairo_font_map_get_default();
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        for (int i = 0; i < 2; ++i) {
            contexts[i] = pango_font_map_create_context(map);
            pango_cairo_context_set_font_options(contexts[i], options);
            pango_cairo_context_set_resolution(contexts[i], 96.0);
            // Glyphs at their own fractional advances: whole-pixel steps would make a caption
            // up to a few per cent wider or narrower at one size than at the next.
            pango_context_set_round_glyph_positions(contexts[i], FALSE);
            pango_context_set_base_dir(contexts[i],
                                       i == 0 ? PANGO_DIRECTION_LTR : PANGO_DIRECTION_RTL);
        }
        cairo_font_options_destroy(options);
    }
    ~Impl() {
        index.clear();
        order.clear();
        g_object_unref(contexts[0]);
        g_object_unref(contexts[1]);
    }

    PangoLayout* Layout(const TextRequest& r) {
        std::string key = CacheKey(r);
        if (auto it = index.find(key); it != index.end()) {
            order.splice(order.begin(), order, it->second);
            return it->second->second.get();
        }
        LayoutPtr layout(pango_layout_new(contexts[r.rightToLeft ? 1 : 0]));
        PangoFontDescription* desc = pango_font_description_from_string(r.font->families.c_str());
        pango_font_description_set_absolute_size(desc, r.font->emPixels * PANGO_SCALE);
        pango_font_description_set_weight(desc, static_cast<PangoWeight>(r.font->weight));
        pango_font_description_set_style(desc,
                                         r.font->italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
        pango_layout_set_font_description(layout.get(), desc);
        pango_font_description_free(desc);
        // The platform's base direction is left to right unless asked; runs of right-to-left
        // script are still ordered right to left within it.
        pango_layout_set_auto_dir(layout.get(), FALSE);
        pango_layout_set_alignment(layout.get(), PANGO_ALIGN_LEFT);
        if (r.wrapWidth > 0) {
            pango_layout_set_width(layout.get(), r.wrapWidth * PANGO_SCALE);
            // Words wider than the line stay whole and run over, as the platform does.
            pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD);
        }
        if (r.font->underline || r.font->strikeOut) {
            PangoAttrList* attrs = pango_attr_list_new();
            if (r.font->underline) {
                pango_attr_list_insert(attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
            }
            if (r.font->strikeOut) {
                pango_attr_list_insert(attrs, pango_attr_strikethrough_new(TRUE));
            }
            pango_layout_set_attributes(layout.get(), attrs);
            pango_attr_list_unref(attrs);
        }
        const std::string utf8 = Utf16ToUtf8(r.text);
        pango_layout_set_text(layout.get(), utf8.c_str(), static_cast<int>(utf8.size()));

        order.emplace_front(std::move(key), std::move(layout));
        index[order.front().first] = order.begin();
        if (order.size() > kCacheCapacity) {
            index.erase(order.back().first);
            order.pop_back();
        }
        return order.front().second.get();
    }
};

#if defined(__SANITIZE_THREAD__)
// The font libraries hand their work between threads with the toolkit's own futex-based locks,
// which the race detector cannot see; races reported inside them are not ours.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libfontconfig.so\nrace:libpangoft2-1.0.so\nrace:libpango-1.0.so\n"
           "race:libglib-2.0.so\n";
}
#endif

#if defined(__SANITIZE_ADDRESS__)
// The font configuration is loaded once and kept for the life of the process, as the font
// library intends; so are the window display's video library and the desktop connections it
// opens (D-Bus, X). The leak checker is told so; one list serves every program of the device.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libSDL2-2.0.so\nleak:libdbus-1.so\nleak:libX11.so\n";
}
#endif

TextShaper& TextShaper::ForThisThread() {
    thread_local TextShaper shaper;
    return shaper;
}

TextShaper::TextShaper() : impl_(std::make_unique<Impl>()) {}
TextShaper::~TextShaper() = default;

std::vector<int> TextShaper::Measure(const TextRequest& request) {
    std::vector<int> widths;
    PangoLayout* layout = impl_->Layout(request);
    for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next) {
        PangoRectangle logical{};
        pango_layout_line_get_pixel_extents(static_cast<PangoLayoutLine*>(l->data), nullptr,
                                            &logical);
        widths.push_back(logical.width);
    }
    return widths;
}

int TextShaper::UnknownGlyphs(const TextRequest& request) {
    return pango_layout_get_unknown_glyphs_count(impl_->Layout(request));
}

void TextShaper::Draw(cairo_t* cr, const TextRequest& request, const std::vector<int>& xs,
                      const std::vector<int>& baselines) {
    PangoLayout* layout = impl_->Layout(request);
    std::size_t i = 0;
    for (GSList* l = pango_layout_get_lines_readonly(layout);
         l && i < xs.size() && i < baselines.size(); l = l->next, ++i) {
        auto* line = static_cast<PangoLayoutLine*>(l->data);
        PangoRectangle logical{};
        pango_layout_line_get_pixel_extents(line, nullptr, &logical);
        cairo_move_to(cr, xs[i] - logical.x, baselines[i]);
        pango_cairo_show_layout_line(cr, line);
    }
}

std::vector<RECT> TextShaper::InkLines(const TextRequest& request, const std::vector<int>& xs,
                                       const std::vector<int>& baselines) {
    std::vector<RECT> ink;
    PangoLayout* layout = impl_->Layout(request);
    std::size_t i = 0;
    for (GSList* l = pango_layout_get_lines_readonly(layout);
         l && i < xs.size() && i < baselines.size(); l = l->next, ++i) {
        PangoRectangle inked{};
        PangoRectangle logical{};
        pango_layout_line_get_pixel_extents(static_cast<PangoLayoutLine*>(l->data), &inked,
                                            &logical);
        if (inked.width <= 0 || inked.height <= 0) {
            ink.push_back(RECT{});
            continue;
        }
        const int left = xs[i] - logical.x + inked.x;
        const int top = baselines[i] + inked.y;
        ink.push_back(RECT{left, top, left + inked.width, top + inked.height});
    }
    return ink;
}
