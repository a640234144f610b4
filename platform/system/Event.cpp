#include "platform/system/Event.h"

#include <memory>

#include "platform/base/LastError.h"
#include "platform/base/Unsupported.h"

namespace tavim::system {

void EventObject::Set() {
    Kernel::Instance().Signal([this] { m_signalled = true; });
}

void EventObject::Reset() {
    Kernel::Instance().Signal([this] { m_signalled = false; });
}

}  // namespace tavim::system

using tavim::system::EventObject;
using tavim::system::Kernel;

HANDLE CreateEvent(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState,
                   LPCWSTR name) {
    if (name != nullptr || attributes != nullptr) {
        ReportUnsupported("CreateEvent with a name or security attributes", "the call fails");
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    SetLastError(ERROR_SUCCESS);
    return Kernel::Instance().AddHandle(
        std::make_shared<EventObject>(manualReset != FALSE, initialState != FALSE));
}

BOOL SetEvent(HANDLE event) {
    const auto object = Kernel::Instance().LookupAs<EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->Set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event) {
    const auto object = Kernel::Instance().LookupAs<EventObject>(event);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    object->Reset();
    return TRUE;
}
