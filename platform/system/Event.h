// Events: auto-reset (a satisfied wait resets it) or manual-reset, unnamed.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/system/Handle.h"
#include "platform/system/KernelObject.h"
#include "platform/system/SystemTypes.h"

namespace tavim::system {

class EventObject : public Waitable {
  public:
    EventObject(bool manualReset, bool signalled) : m_manual(manualReset), m_signalled(signalled) {}
    bool IsSignalled() const override { return m_signalled; }
    void Acquire() override {
        if (!m_manual) {
            m_signalled = false;
        }
    }
    void Set();
    void Reset();

  private:
    const bool m_manual;
    bool m_signalled;  // guarded by the kernel lock
};

}  // namespace tavim::system

// Null with ERROR_NOT_SUPPORTED for a named event or security attributes.
HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                   LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
