#include "platform/system/WaitFunctions.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/system/KernelObject.h"

using tavim::system::Kernel;
using tavim::system::Waitable;

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD timeoutMs) {
    if (count == 0 || count > MAXIMUM_WAIT_OBJECTS || handles == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return WAIT_FAILED;
    }
    std::vector<std::shared_ptr<Waitable>> owned;  // keeps the objects for the whole wait
    std::vector<Waitable*> objects;
    for (DWORD i = 0; i < count; ++i) {
        auto object = Kernel::Instance().LookupAs<Waitable>(handles[i]);
        if (!object) {
            SetLastError(ERROR_INVALID_HANDLE);
            return WAIT_FAILED;
        }
        if (waitAll && std::find(objects.begin(), objects.end(), object.get()) != objects.end()) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return WAIT_FAILED;
        }
        objects.push_back(object.get());
        owned.push_back(std::move(object));
    }
    const auto limit =
        timeoutMs == INFINITE ? std::nullopt : std::optional(std::chrono::milliseconds(timeoutMs));
    const auto index = Kernel::Instance().Wait(objects, waitAll != FALSE, limit);
    if (!index) {
        return WAIT_TIMEOUT;
    }
    return WAIT_OBJECT_0 + static_cast<DWORD>(*index);
}

DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs) {
    return WaitForMultipleObjects(1, &handle, FALSE, timeoutMs);
}

void Sleep(DWORD milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
