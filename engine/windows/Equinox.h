// The window class of the equinox module. The equinox computation is a set of free functions
// (engine/Equinox.h); nothing creates an instance.
#pragma once

#include "platform/framework/CWnd.h"

class Equinox : public CWnd {
    DECLARE_DYNAMIC(Equinox)

  public:
    Equinox() = default;
    ~Equinox() override = default;

  protected:
    DECLARE_MESSAGE_MAP()
};
