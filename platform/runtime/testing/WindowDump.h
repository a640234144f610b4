// Reading what device scripts write: the window-tree dump (JSON), pixels of PNG snapshots and
// whole files.
#pragma once

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/GdiTypes.h"

namespace tavim::testing {

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A pixel of a PNG snapshot, CLR_INVALID when the file cannot be read or the point lies outside.
inline COLORREF PixelOf(const std::filesystem::path& png, int x, int y) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    COLORREF result = CLR_INVALID;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x >= 0 && y >= 0 &&
        x < cairo_image_surface_get_width(s) && y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        const unsigned char* row =
            cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
        const auto p = reinterpret_cast<const std::uint32_t*>(row)[x];
        result = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }
    cairo_surface_destroy(s);
    return result;
}

// A PNG snapshot read once: its pixels as COLORREF values.
struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Nothing when the file cannot be read as PNG.
inline std::optional<Snapshot> LoadSnapshot(const std::filesystem::path& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return std::nullopt;
    }
    cairo_surface_flush(s);
    Snapshot shot;
    shot.width = cairo_image_surface_get_width(s);
    shot.height = cairo_image_surface_get_height(s);
    const int stride = cairo_image_surface_get_stride(s);
    const unsigned char* data = cairo_image_surface_get_data(s);
    for (int y = 0; y < shot.height; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(data + y * stride);
        for (int x = 0; x < shot.width; ++x) {
            shot.pixels.push_back(RGB((row[x] >> 16) & 0xFF, (row[x] >> 8) & 0xFF, row[x] & 0xFF));
        }
    }
    cairo_surface_destroy(s);
    return shot;
}

// A window-tree dump: top-level windows from the bottom up, each with class, id, text, rect
// (screen left, top, right, bottom), visible, enabled, checked or selection, items (a tab
// control's: text and rect of each) and children.
class WindowDump {
  public:
    explicit WindowDump(const std::filesystem::path& file) {
        const std::string text = ReadFile(file);
        m_tree = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
        if (m_tree.is_discarded()) {
            ADD_FAILURE() << "not a window-tree dump: " << file << "\n" << text;
            m_tree = nlohmann::json::array();
        }
    }

    const nlohmann::json& Tree() const { return m_tree; }

    // Every window with the id, in the order of the dump (depth first, bottom up).
    std::vector<const nlohmann::json*> All(int id) const {
        std::vector<const nlohmann::json*> found;
        Visit(m_tree, [&](const nlohmann::json& w) {
            if (w.value("id", -1) == id) {
                found.push_back(&w);
            }
        });
        return found;
    }
    // Every window of the class, in the order of the dump.
    std::vector<const nlohmann::json*> OfClass(const std::string& className) const {
        std::vector<const nlohmann::json*> found;
        Visit(m_tree, [&](const nlohmann::json& w) {
            if (w.value("class", std::string()) == className) {
                found.push_back(&w);
            }
        });
        return found;
    }
    // The visible window with the id, else the last one with it; fails the test when none has it.
    const nlohmann::json& Window(int id) const {
        const auto all = All(id);
        for (const auto* w : all) {
            if (w->value("visible", false)) {
                return *w;
            }
        }
        if (all.empty()) {
            ADD_FAILURE() << "no window with id " << id;
            return Empty();
        }
        return *all.back();
    }
    // The first window whose text is exactly the given one.
    const nlohmann::json* WithText(const std::string& text) const {
        const nlohmann::json* found = nullptr;
        Visit(m_tree, [&](const nlohmann::json& w) {
            if (!found && w.value("text", std::string()) == text) {
                found = &w;
            }
        });
        return found;
    }

    std::string Text(int id) const { return Window(id).value("text", std::string()); }
    bool Visible(int id) const { return Window(id).value("visible", false); }
    // x, y, width, height on the screen.
    std::vector<int> Rect(int id) const { return Box(Window(id)); }
    // x, y, width, height of a "rect" field.
    static std::vector<int> Box(const nlohmann::json& window) {
        const auto it = window.find("rect");
        if (it == window.end() || !it->is_array() || it->size() != 4) {
            return {};
        }
        const int left = (*it)[0], top = (*it)[1], right = (*it)[2], bottom = (*it)[3];
        return {left, top, right - left, bottom - top};
    }
    std::string Dumped() const { return m_tree.dump(1); }

  private:
    template <typename F>
    static void Visit(const nlohmann::json& node, F&& f) {
        if (node.is_array()) {
            for (const auto& w : node) {
                Visit(w, f);
            }
        } else if (node.is_object()) {
            f(node);
            if (auto it = node.find("children"); it != node.end()) {
                Visit(*it, f);
            }
        }
    }
    static const nlohmann::json& Empty() {
        static const nlohmann::json empty = nlohmann::json::object();
        return empty;
    }

    nlohmann::json m_tree;
};

}  // namespace tavim::testing
