// State that a control or dialog keeps with its window; destroyed with the window.
#pragma once

class WindowExtra {
  public:
    virtual ~WindowExtra() = default;
};
