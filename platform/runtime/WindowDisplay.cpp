#include "platform/runtime/WindowDisplay.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/win/PointerInput.h"

namespace tavim::device {

namespace {

constexpr Uint32 kFrameMs = 16;

// All SDL calls happen on the display's own thread; Present only copies the pixels over.
class SdlDisplay : public Display {
  public:
    SdlDisplay(int width, int height, int scale, DeviceMonitor& monitor,
               std::shared_ptr<MessageQueue> ui)
        : m_width(width),
          m_height(height),
          m_scale(scale),
          m_monitor(monitor),
          m_ui(std::move(ui)),
          m_pixels(static_cast<std::size_t>(width) * height) {
        m_thread = std::thread([this] { Run(); });
    }

    ~SdlDisplay() override {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    void Present(const Surface& surface, const RECT& dirty) override {
        std::lock_guard lock(m_mutex);
        if (surface.Width() != m_width || surface.Height() != m_height) {
            m_width = surface.Width();
            m_height = surface.Height();
            m_pixels.assign(static_cast<std::size_t>(m_width) * m_height, 0);
            m_resized = true;
        }
        const int left = std::clamp<int>(dirty.left, 0, m_width);
        const int right = std::clamp<int>(dirty.right, 0, m_width);
        const int top = std::clamp<int>(dirty.top, 0, m_height);
        const int bottom = std::clamp<int>(dirty.bottom, 0, m_height);
        for (int y = top; y < bottom; ++y) {
            std::memcpy(&m_pixels[static_cast<std::size_t>(y) * m_width + left],
                        surface.Data() + static_cast<std::size_t>(y) * m_width + left,
                        static_cast<std::size_t>(right - left) * 4);
        }
        m_dirty = true;
        m_wake.notify_all();
    }

  private:
    void Run() {
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stop || m_dirty; });
            if (m_stop) {
                return;
            }
        }
        if (!Create()) {
            return;
        }
        bool poweredOn = true;
        while (true) {
            SDL_Event event;
            while (SDL_PollEvent(&event)) {
                Handle(event);
            }
            const bool powered = m_monitor.PoweredOn();
            bool draw = powered != poweredOn;
            poweredOn = powered;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait_for(lock, std::chrono::milliseconds(kFrameMs),
                                [this] { return m_stop || m_dirty; });
                if (m_stop) {
                    break;
                }
                if (m_resized) {
                    SDL_DestroyTexture(m_texture);
                    m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                                  SDL_TEXTUREACCESS_STREAMING, m_width, m_height);
                    SDL_SetWindowSize(m_window, m_width * m_scale, m_height * m_scale);
                    SDL_RenderSetLogicalSize(m_renderer, m_width, m_height);
                    m_resized = false;
                }
                if (m_dirty && m_texture) {
                    SDL_UpdateTexture(m_texture, nullptr, m_pixels.data(), m_width * 4);
                    m_dirty = false;
                    draw = true;
                }
            }
            if (draw) {
                SDL_RenderClear(m_renderer);
                SDL_RenderCopy(m_renderer, m_texture, nullptr, nullptr);
                if (!poweredOn) {
                    // Off: the panel's backlight is out.
                    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 215);
                    SDL_RenderFillRect(m_renderer, nullptr);
                    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
                }
                SDL_RenderPresent(m_renderer);
            }
        }
        SDL_DestroyTexture(m_texture);
        SDL_DestroyRenderer(m_renderer);
        SDL_DestroyWindow(m_window);
        SDL_Quit();  // the display is the only user of SDL in the process
    }

    bool Create() {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            std::fprintf(stderr, "device display: no window (%s); running headless\n",
                         SDL_GetError());
            SDL_Quit();
            return false;
        }
        int width, height;
        {
            std::lock_guard lock(m_mutex);
            width = m_width;
            height = m_height;
            m_resized = false;
        }
        m_window = SDL_CreateWindow("Pocket device", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width * m_scale, height * m_scale, 0);
        m_renderer = m_window ? SDL_CreateRenderer(m_window, -1, 0) : nullptr;
        if (!m_renderer) {
            std::fprintf(stderr, "device display: no window (%s); running headless\n",
                         SDL_GetError());
            if (m_window) {
                SDL_DestroyWindow(m_window);
            }
            SDL_Quit();  // the display is the only user of SDL in the process
            return false;
        }
        SDL_RenderSetLogicalSize(m_renderer, width, height);
        m_texture = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
        return m_texture != nullptr;
    }

    POINT ToScreen(int x, int y) const { return POINT{x / m_scale, y / m_scale}; }

    void Handle(const SDL_Event& event) {
        switch (event.type) {
            case SDL_QUIT:
                m_ui->PostQuit(0);
                break;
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
    const int m_scale;
    DeviceMonitor& m_monitor;
    std::shared_ptr<MessageQueue> m_ui;
    std::mutex m_mutex;  // guards the pixels and the flags
    std::condition_variable m_wake;
    std::vector<std::uint32_t> m_pixels;
    bool m_dirty = false;
    bool m_resized = false;
    bool m_stop = false;
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
    SDL_Texture* m_texture = nullptr;
    std::thread m_thread;
};

}  // namespace

int WindowDisplay::ScaleFor(int width, int height) {
    return std::max(width, height) <= 400 ? 2 : 1;
}

std::unique_ptr<Display> WindowDisplay::Open(const DeviceSettings& settings, DeviceMonitor& monitor,
                                             std::shared_ptr<MessageQueue> ui) {
    const int width = settings.screen.Width();
    const int height = settings.screen.Height();
    return std::make_unique<SdlDisplay>(width, height, ScaleFor(width, height), monitor,
                                        std::move(ui));
}

}  // namespace tavim::device
