// Lays out text runs (shaping, bidirectional order, line breaking) and draws their lines.
// One shaper per thread: the layout library's contexts are not shared between threads.
#pragma once

#include <memory>
#include <vector>

#include "platform/gdi/RenderBackend.h"

using cairo_t = struct _cairo;

class TextShaper {
  public:
    static TextShaper& ForThisThread();

    TextShaper();
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    std::vector<int> Measure(const TextRequest& request);
    // Characters of the text that no installed face can show (drawn as boxes).
    int UnknownGlyphs(const TextRequest& request);
    void Draw(cairo_t* cr, const TextRequest& request, const std::vector<int>& xs,
              const std::vector<int>& baselines);
    // Where Draw with the same arguments puts ink: one rectangle a line, in the coordinates of
    // xs and baselines (an empty line gives an empty rectangle).
    std::vector<RECT> InkLines(const TextRequest& request, const std::vector<int>& xs,
                               const std::vector<int>& baselines);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};
