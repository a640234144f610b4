/*
 * Shows the device screen in an SDL window on the host desktop. A dedicated thread makes every SDL
 * call. Present and Raise only update a pixel buffer and flags under one mutex and wake that
 * thread. The thread uploads the buffer to a streaming texture and draws it, dimmed while the
 * device is off. The constructor blocks until the thread reports, through a promise, that the
 * window exists or why it does not. The window stays hidden until the first Present, and it is
 * sized and centred by PlaceOnDesktop.
 */
#include "platform/runtime/WindowDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/runtime/DeviceRuntime.h"
#include "platform/win/PointerInput.h"

namespace tavim::device {

namespace {

// Longest wait of each display-loop pass, so host events and the power state are checked about 60
// times a second even when nothing is presented.
constexpr Uint32 kFrameMs = 16;
// How long the first Place waits for the window manager's frame.
constexpr Uint64 kFrameWaitMs = 500;

// Names the first non-empty variable, DISPLAY before WAYLAND_DISPLAY, e.g. "DISPLAY=:0", for the
// error message.
std::string HostDisplayName() {
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (const char* value = std::getenv(variable); value && *value) {
            return std::string(variable) + "=" + value;
        }
    }
    return "no DISPLAY or WAYLAND_DISPLAY";
}

// All SDL calls happen on the display's own thread; Present only copies the pixels over.
class SdlDisplay : public Display {
  public:
    SdlDisplay(int width, int height, DeviceMonitor& monitor, std::function<void()> onClose)
        : m_width(width),
          m_height(height),
          m_monitor(monitor),
          m_onClose(std::move(onClose)),
          m_pixels(static_cast<std::size_t>(width) * height) {
        std::promise<std::string> opened;
        auto result = opened.get_future();
        // The thread takes opened by reference; result.get() below blocks until Run has set it,
        // and Run never touches it again.
        m_thread = std::thread([this, &opened] { Run(opened); });
        if (std::string error = result.get(); !error.empty()) {
            // On error Run has already destroyed what it made and returned, so the join returns at
            // once and no thread outlives the exception.
            m_thread.join();
            throw WindowDisplayError("device display: cannot open a window on " +
                                     HostDisplayName() + " (" + error +
                                     "); set TAVIM_DEVICE_DISPLAY=headless to run without one");
        }
    }

    ~SdlDisplay() override {
        {
            std::lock_guard lock(m_mutex);
            // Set under the lock so that the thread's wait predicates cannot miss it; either of
            // Run's waits then ends, and Destroy runs on the thread before join returns.
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void Present(const Surface& surface, const RECT& dirty) override {
        std::lock_guard lock(m_mutex);
        // A new surface size zeroes the buffer, and m_resized tells the thread to rebuild the
        // texture at that size.
        if (surface.Width() != m_width || surface.Height() != m_height) {
            m_width = surface.Width();
            m_height = surface.Height();
            m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, 0);
            m_resized = true;
        }
        // The dirty rectangle is clipped to the screen. For example, {-5, 10, 300, 20} on a
        // 240-wide screen copies x 0 to 239 of rows 10 to 19, at 4 bytes a pixel.
        const int left = std::clamp<int>(dirty.left, 0, m_width);
        const int right = std::clamp<int>(dirty.right, 0, m_width);
        const int top = std::clamp<int>(dirty.top, 0, m_height);
        const int bottom = std::clamp<int>(dirty.bottom, 0, m_height);
        for (int y = top; y < bottom; ++y) {
            std::memcpy(&m_pixels[static_cast<std::size_t>(y) * m_width + left],
                        surface.Data() + static_cast<std::size_t>(y) * m_width + left,
                        static_cast<std::size_t>(right - left) * 4);
        }
        // The thread uploads the whole buffer, not just the rectangle.
        m_dirty = true;
        m_wake.notify_all();
    }

    void Raise() override {
        std::lock_guard lock(m_mutex);
        m_raise = true;
        m_wake.notify_all();
    }

  private:
    // Reports the outcome through opened, then waits with the window hidden until the first frame
    // or a stop.
    void Run(std::promise<std::string>& opened) {
        if (std::string error = Create(); !error.empty()) {
            Destroy();
            opened.set_value(error);
            return;
        }
        opened.set_value({});
        {
            std::unique_lock lock(m_mutex);
            // A Raise alone does not end this wait; it stays pending until the loop runs.
            m_wake.wait(lock, [this] { return m_stop || m_dirty; });
            if (m_stop) {
                Destroy();
                return;
            }
        }
        SDL_ShowWindow(m_window);
        Place();
        bool poweredOn = true;
        while (true) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                Handle(event);
            }
            const bool powered = m_monitor.PoweredOn();
            // Redraws when the power state flips or a window event lost the picture; the exchange
            // clears m_redraw.
            bool draw = powered != poweredOn || std::exchange(m_redraw, false);
            poweredOn = powered;
            bool raise = false;
            bool resized = false;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait_for(lock, std::chrono::milliseconds(kFrameMs),
                                [this] { return m_stop || m_dirty || m_raise; });
                if (m_stop) {
                    break;
                }
                raise = std::exchange(m_raise, false);
                // The texture is rebuilt under the lock so that its size matches m_pixels. Place
                // runs after the lock is released because it takes the same non-recursive mutex
                // itself.
                if (m_resized) {
                    SDL_DestroyTexture(m_texture);
                    m_texture = MakeTexture(m_width, m_height);
                    SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
                    m_resized = false;
                    resized = true;
                }
                // If MakeTexture failed, m_dirty stays set and the upload is tried again on the
                // next pass.
                if (m_dirty && m_texture) {
                    SDL_UpdateTexture(m_texture, nullptr, m_pixels.data(), m_width * 4);
                    m_dirty = false;
                    draw = true;
                }
            }
            if (resized) {
                Place();
            }
            if (raise) {
                SDL_RestoreWindow(m_window);
                SDL_RaiseWindow(m_window);
            }
            if (draw) {
                SDL_RenderClear(m_renderer);
                SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
                if (!poweredOn) {
                    // Off: the panel's backlight is out.
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                    // An alpha of 215 out of 255 darkens the frame by about 84%.
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 215);
                    SDL_RenderFillRect(m_renderer, nullptr);
                    // Reset to opaque black, so the next RenderClear clears to black.
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
                }
                SDL_RenderPresent(m_renderer);
            }
        }
        Destroy();
    }

    // The host's video and a hidden window; the reason when there is none.
    std::string Create() {
        // The desktop that the host names, and no stand-in without a screen: the user asked
        // for a window to see. SDL_VIDEODRIVER still chooses when it is set.
        const char* chosen = std::getenv("SDL_VIDEODRIVER");
        const bool asked = chosen && *chosen;
        if (!asked) {
            const char* x11 = std::getenv("DISPLAY");
            // Chooses x11 when DISPLAY is set, else wayland.
            SDL_SetHint(SDL_HINT_VIDEODRIVER, x11 && *x11 ? "x11" : "wayland");
        }
        // The software renderer draws into the window's own X framebuffer: SDL's stand-in made
        // of a second, accelerated renderer keeps showing the window's first frame.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            return SDL_GetError();
        }
        const std::string driver = SDL_GetCurrentVideoDriver();
        // Without an explicit SDL_VIDEODRIVER, any driver but these two is refused.
        if (!asked && driver != "x11" && driver != "wayland") {
            return "no desktop, only SDL's " + driver + " driver";
        }
        int width, height;
        {
            std::lock_guard lock(m_mutex);
            width = m_width;
            height = m_height;
            // The texture made below already has this size, so a pending rebuild is dropped.
            m_resized = false;
        }
        // Created hidden; Run shows it only after the first frame arrives.
        m_window = SDL_CreateWindow(WindowDisplay::Title().c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, width, height, SDL_WINDOW_HIDDEN);
        if (!m_window) {
            return SDL_GetError();
        }
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (!m_renderer) {
            return SDL_GetError();
        }
        // The renderer maps the window's pixels to the device's, the mouse's included.
        SDL_RenderSetLogicalSize(m_renderer, width, height);
        // Whole scales give every device pixel the same number of host pixels.
        SDL_RenderSetIntegerScale(m_renderer, SDL_TRUE);
        m_texture = MakeTexture(width, height);
        // On any error Run calls Destroy, which frees whatever was made before the failure.
        return m_texture ? std::string() : std::string(SDL_GetError());
    }

    SDL_Texture* MakeTexture(int width, int height) {
        SDL_Texture* texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                 SDL_TEXTUREACCESS_STREAMING, width, height);
        if (texture) {
            SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);  // a panel's sharp pixels
        }
        return texture;
    }

    // Sizes and places the shown window on the desktop it is on.
    void Place() {
        int width, height;
        {
            std::lock_guard lock(m_mutex);
            width = m_width;
            height = m_height;
        }
        // The window manager frames a shown window a moment later; one that frames none
        // leaves the frame empty.
        WindowFrame frame = m_frame;
        // Only the first placement waits; later ones query the borders once and keep the frame
        // they last read when the query finds nothing.
        const Uint64 until = SDL_GetTicks64() + (m_frameKnown ? 0 : kFrameWaitMs);
        while (SDL_GetWindowBordersSize(m_window, &frame.top, &frame.left, &frame.bottom,
                                        &frame.right) == 0 &&
               frame.top + frame.left + frame.bottom + frame.right == 0 &&
               SDL_GetTicks64() < until) {
            // Pumping lets the manager's frame notice reach SDL while waiting.
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        // Negative sides count as no frame.
        if (frame.top < 0 || frame.left < 0 || frame.bottom < 0 || frame.right < 0) {
            frame = WindowFrame{};
        }
        m_frame = frame;
        m_frameKnown = true;
        // A failed lookup (negative index) falls back to display 0.
        const int index = std::max(SDL_GetWindowDisplayIndex(m_window), 0);
        SDL_Rect area{0, 0, width, height};
        // Usable bounds leave out desktop panels; if both queries fail, the area stays the
        // screen's own size at 0,0, which gives scale 1.
        if (SDL_GetDisplayUsableBounds(index, &area) != 0) {
            SDL_GetDisplayBounds(index, &area);
        }
        const WindowPlacement place =
            WindowDisplay::PlaceOnDesktop(width, height, frame, area.x, area.y, area.w, area.h);
        // The size is the content's size; the position is the content's top-left corner, inside
        // the frame.
        SDL_SetWindowSize(m_window, width * place.scale, height * place.scale);
        SDL_SetWindowPosition(m_window, place.x, place.y);
        Renew();
    }

    // A fresh renderer for the window's size: some hosts keep drawing into the old one's
    // picture of the window otherwise.
    void Renew() {
        int width, height;
        {
            std::lock_guard lock(m_mutex);
            width = m_width;
            height = m_height;
        }
        // The texture is rebuilt from the current buffer under the lock, and m_redraw makes the
        // loop draw it, so the picture survives the new renderer.
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
        m_texture = nullptr;
        m_renderer = SDL_CreateRenderer(m_window, -1, 0);
        if (m_renderer) {
            SDL_RenderSetLogicalSize(m_renderer, width, height);
            SDL_RenderSetIntegerScale(m_renderer, SDL_TRUE);
            m_texture = MakeTexture(width, height);
        }
        if (m_texture) {
            std::lock_guard lock(m_mutex);
            SDL_UpdateTexture(m_texture, nullptr, m_pixels.data(), m_width * 4);
        }
        m_redraw = true;
    }

    void Destroy() {
        if (m_texture) {
            SDL_DestroyTexture(m_texture);
        }
        if (m_renderer) {
            SDL_DestroyRenderer(m_renderer);
        }
        if (m_window) {
            SDL_DestroyWindow(m_window);
        }
        // Cleared, so a later call frees nothing twice.
        m_texture = nullptr;
        m_renderer = nullptr;
        m_window = nullptr;
        // The video stays initialised until the process ends: quitting it unloads the X
        // libraries SDL opened, whose memory the leak checker then cannot place.
    }

    // Mouse positions arrive in device pixels (the renderer's logical size maps them); a point
    // in the window's border beyond the screen lands on the screen's edge.
    POINT ToScreen(int x, int y) const {
        std::lock_guard lock(m_mutex);
        // On a 240x320 screen, x = -3 becomes 0 and x = 250 becomes 239.
        return POINT{std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1)};
    }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                // Runs on this thread, as WindowDisplay::Open documents.
                m_onClose();
                break;
            case SDL_WINDOWEVENT:
                // A window shown, uncovered, restored or resized has lost its picture.
                switch (event.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_SHOWN:
                    case SDL_WINDOWEVENT_EXPOSED:
                    case SDL_WINDOWEVENT_RESTORED:
                        m_redraw = true;
                        break;
                    default:
                        break;
                }
                break;
            // Only the left button is a stylus. Motion is passed on only while it is held, so
            // moves are drags.
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    InjectPointer(PointerEvent::Action::Down,
                                  ToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT) {
                    InjectPointer(PointerEvent::Action::Up,
                                  ToScreen(event.button.x, event.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK) {
                    InjectPointer(PointerEvent::Action::Move,
                                  ToScreen(event.motion.x, event.motion.y));
                }
                break;
            default:
                break;
        }
    }

    int m_width;
    int m_height;
    DeviceMonitor& m_monitor;
    std::function<void()> m_onClose;
    mutable std::mutex m_mutex;  // guards the size, the pixels and the flags
    std::condition_variable m_wake;
    // Row-major width x height ARGB8888 words, the layout that both Present and the texture upload
    // expect.
    std::vector<std::uint32_t> m_pixels;
    // Pixels changed since the last upload.
    bool m_dirty = false;
    bool m_resized = false;
    bool m_raise = false;
    bool m_redraw = false;  // the display thread's own
    bool m_stop = false;
    // The frame last read by Place; once m_frameKnown is set, Place stops waiting for it.
    WindowFrame m_frame;
    bool m_frameKnown = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::thread m_thread;
};

}  // namespace

// For 240x320 with frame left 1, right 1, top 20, bottom 1 on area 0,0,1920,1040, the scale is
// min(1918/240, 1019/320) = min(7, 3) = 3. The outer size is 722x981, which gives x = 599 + 1 =
// 600 and y = 29 + 20 = 49.
WindowPlacement WindowDisplay::PlaceOnDesktop(int width, int height, const WindowFrame& frame,
                                              int areaX, int areaY, int areaWidth, int areaHeight) {
    const int frameWidth = frame.left + frame.right;
    const int frameHeight = frame.top + frame.bottom;
    WindowPlacement place;
    // A zero width or height keeps scale 1 and avoids dividing by zero.
    if (width > 0 && height > 0) {
        place.scale = std::max(
            1, std::min((areaWidth - frameWidth) / width, (areaHeight - frameHeight) / height));
    }
    const int outerWidth = width * place.scale + frameWidth;
    const int outerHeight = height * place.scale + frameHeight;
    place.x = areaX + std::max(0, (areaWidth - outerWidth) / 2) + frame.left;
    place.y = areaY + std::max(0, (areaHeight - outerHeight) / 2) + frame.top;
    return place;
}

// Blocks until the window exists; throws WindowDisplayError from the constructor otherwise.
std::unique_ptr<Display> WindowDisplay::Open(const DeviceSettings& settings, DeviceMonitor& monitor,
                                             std::function<void()> onClose) {
    return std::make_unique<SdlDisplay>(settings.screen.Width(), settings.screen.Height(), monitor,
                                        std::move(onClose));
}

std::string WindowDisplay::Title() {
    return ProgramName() + " - pocket device";
}

}  // namespace tavim::device
