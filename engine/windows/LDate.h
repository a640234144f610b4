// The window class of the calendar conversions' module. The conversions are free functions and
// need no instance; nothing creates one.
#pragma once

#include "platform/framework/CWnd.h"

class LDate : public CWnd {
    DECLARE_DYNAMIC(LDate)

  public:
    LDate() = default;
    ~LDate() override = default;

  protected:
    DECLARE_MESSAGE_MAP()
};
