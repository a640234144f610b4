#include "platform/system/Power.h"

#include <algorithm>
#include <string_view>

#include "platform/base/LastError.h"
#include "platform/device/Device.h"
#include "platform/device/DeviceFileSystem.h"

DWORD GetSystemPowerState(LPWSTR name, DWORD length, DWORD* flags) {
    const DWORD state = tavim::device::Device::Current()->State().GetPowerState();
    if (flags != nullptr) {
        *flags = state;
    }
    if (name == nullptr) {
        return ERROR_INVALID_PARAMETER;
    }
    const std::u16string_view text = state == POWER_STATE_OFF ? u"off" : u"on";
    if (length < text.size() + 1) {
        return ERROR_INSUFFICIENT_BUFFER;
    }
    std::copy(text.begin(), text.end(), name);
    name[text.size()] = u'\0';
    return ERROR_SUCCESS;
}

DWORD SetSystemPowerState(LPCWSTR stateName, DWORD stateFlags, DWORD options) {
    if ((options & ~(POWER_FORCE | POWER_NAME)) != 0) {
        return ERROR_INVALID_PARAMETER;
    }
    DWORD state = 0;
    if (stateName != nullptr) {
        const std::u16string_view text(stateName);
        if (tavim::device::DeviceNamesEqual(text, u"on")) {
            state = POWER_STATE_ON;
        } else if (tavim::device::DeviceNamesEqual(text, u"off")) {
            state = POWER_STATE_OFF;
        } else {
            return ERROR_INVALID_PARAMETER;
        }
    } else if (stateFlags == POWER_STATE_ON || stateFlags == POWER_STATE_OFF) {
        state = stateFlags;
    } else {
        return ERROR_INVALID_PARAMETER;
    }
    tavim::device::Device::Current()->State().SetPowerState(state);
    return ERROR_SUCCESS;
}
