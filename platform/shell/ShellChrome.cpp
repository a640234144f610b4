#include "platform/shell/ShellChrome.h"

#include <vector>

#include "platform/shell/ShellWindows.h"

namespace {

constexpr COLORREF kTaskBarColour = RGB(0, 48, 135);
constexpr COLORREF kTaskBarText = RGB(255, 255, 255);
constexpr COLORREF kMenuBarColour = RGB(210, 210, 210);
constexpr COLORREF kMenuBarEdge = RGB(128, 128, 128);
constexpr COLORREF kSipFace = RGB(240, 240, 240);
constexpr COLORREF kSipKeys = RGB(0, 0, 0);
constexpr COLORREF kSipKeysDisabled = RGB(160, 160, 160);

int Scale(int pixels, int dpi) {
    return (pixels * dpi + 48) / 96;
}

void DrawStartIcon(RenderBackend& backend, const RECT& bar, int dpi) {
    // The device's own mark: a white ring around a dot.
    const int size = Scale(16, dpi);
    const double left = bar.left + Scale(5, dpi);
    const double top = bar.top + (bar.bottom - bar.top - size) / 2;
    const double ring = Scale(2, dpi);
    PathFigure outer{PathFigure::Kind::Ellipse,
                     {left + ring / 2, left + size - ring / 2},
                     {top + ring / 2, top + size - ring / 2}};
    backend.Stroke(outer, static_cast<int>(ring), kTaskBarText);
    const double dot = size / 2.0 - Scale(5, dpi);
    PathFigure centre{PathFigure::Kind::Ellipse,
                      {left + size / 2.0 - dot, left + size / 2.0 + dot},
                      {top + size / 2.0 - dot, top + size / 2.0 + dot}};
    backend.Fill(centre, kTaskBarText);
}

void DrawTime(RenderBackend& backend, const RECT& bar, const std::u16string& time, int dpi) {
    if (time.empty()) {
        return;
    }
    FontSpec font;
    font.families = "Noto Sans,DejaVu Sans";
    font.emPixels = Scale(12, dpi);
    font.weight = FW_BOLD;
    TextRequest request{&font, time, 0, false};
    const std::vector<int> widths = backend.MeasureText(request);
    const int width = widths.empty() ? 0 : widths.front();
    const int x = bar.right - Scale(6, dpi) - width;
    const int baseline = bar.top + (bar.bottom - bar.top) / 2 + static_cast<int>(font.emPixels / 3);
    backend.DrawText(request, {x}, {baseline}, kTaskBarText);
}

void DrawSipButton(RenderBackend& backend, const RECT& r, bool enabled, int dpi) {
    const int inset = Scale(4, dpi);
    const RECT face{r.left + 1, r.top + inset, r.right - 1, r.bottom - inset};
    backend.FillRect(face, kSipFace);
    // Two rows of keys and a space bar.
    const COLORREF keys = enabled ? kSipKeys : kSipKeysDisabled;
    const int key = Scale(3, dpi);
    const int gap = 1;
    const int rowWidth = 5 * key + 4 * gap;
    const int left = face.left + (face.right - face.left - rowWidth) / 2;
    const int top = face.top + (face.bottom - face.top - 3 * key - 2 * gap) / 2;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 5; ++col) {
            const int x = left + col * (key + gap);
            const int y = top + row * (key + gap);
            backend.FillRect(RECT{x, y, x + key, y + key}, keys);
        }
    }
    const int y = top + 2 * (key + gap);
    backend.FillRect(RECT{left + key + gap, y, left + rowWidth - key - gap, y + key}, keys);
}

}  // namespace

void DrawShellChrome(RenderBackend& backend, const ShellChromeState& state, int screenWidth,
                     int screenHeight, int dpi) {
    if (state.taskBarVisible) {
        const RECT bar = ShellWindowRect(ShellWindowKind::taskBar, screenWidth, screenHeight, dpi);
        backend.FillRect(bar, kTaskBarColour);
        if (state.startIcon) {
            DrawStartIcon(backend, bar, dpi);
        }
        DrawTime(backend, bar, state.time, dpi);
    }
    if (state.menuBarVisible) {
        const RECT bar = ShellWindowRect(ShellWindowKind::menuBar, screenWidth, screenHeight, dpi);
        backend.FillRect(bar, kMenuBarColour);
        backend.FillRect(RECT{bar.left, bar.top, bar.right, bar.top + 1}, kMenuBarEdge);
    }
    if (state.sipButtonVisible) {
        DrawSipButton(backend,
                      ShellWindowRect(ShellWindowKind::sipButton, screenWidth, screenHeight, dpi),
                      state.sipButtonEnabled, dpi);
    }
}
