#include "platform/gps/GpsApi.h"

#include <cstring>
#include <fstream>
#include <memory>

#include "platform/device/Device.h"
#include "platform/gps/GpsDevice.h"
#include "platform/gps/GpsdSource.h"
#include "platform/gps/NmeaLogSource.h"

using tavim::gps::GpsDevice;
using tavim::system::Kernel;

HANDLE GPSOpenDevice(HANDLE newLocationData, HANDLE deviceStateChange, const WCHAR* deviceName,
                     DWORD flags) {
    if (deviceName != nullptr || flags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto device = tavim::device::Device::Current();
    const auto& settings = device->Settings().gps;
    std::unique_ptr<tavim::gps::GpsSource> source;
    switch (settings.source) {
        case tavim::device::GpsSettings::Source::none:
            SetLastError(ERROR_DEV_NOT_EXIST);
            return nullptr;
        case tavim::device::GpsSettings::Source::nmea:
            if (!std::ifstream(settings.nmeaFile, std::ios::binary)) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return nullptr;
            }
            source = std::make_unique<tavim::gps::NmeaLogSource>(settings.nmeaFile);
            break;
        case tavim::device::GpsSettings::Source::gpsd:
            // By default the daemon is used only when it answers; named, it is waited for.
            if (!settings.explicitlySet &&
                !tavim::gps::GpsdSource::Answers(settings.host, settings.port)) {
                SetLastError(ERROR_DEV_NOT_EXIST);
                return nullptr;
            }
            source = std::make_unique<tavim::gps::GpsdSource>(settings.host, settings.port);
            break;
    }
    return tavim::gps::OpenGpsDevice(std::move(source), newLocationData, deviceStateChange);
}

DWORD GPSGetPosition(HANDLE device, GPS_POSITION* position, DWORD maximumAgeMs, DWORD flags) {
    const auto object = Kernel::Instance().LookupAs<GpsDevice>(device);
    if (!object) {
        return ERROR_INVALID_HANDLE;
    }
    if (position == nullptr || flags != 0 || position->dwVersion != GPS_VERSION_1 ||
        position->dwSize != sizeof(GPS_POSITION)) {
        return ERROR_INVALID_PARAMETER;
    }
    return object->Position(*position, std::chrono::milliseconds(maximumAgeMs)) ? ERROR_SUCCESS
                                                                                : ERROR_NO_DATA;
}

DWORD GPSGetDeviceState(GPS_DEVICE* device) {
    if (device == nullptr || device->dwVersion != GPS_VERSION_1 ||
        device->dwSize != sizeof(GPS_DEVICE)) {
        return ERROR_INVALID_PARAMETER;
    }
    const DWORD version = device->dwVersion;
    const DWORD size = device->dwSize;
    std::memset(device, 0, sizeof *device);
    device->dwVersion = version;
    device->dwSize = size;
    if (const auto newest = tavim::gps::NewestOpenGpsDevice()) {
        newest->State(*device);
    } else {
        device->dwServiceState = SERVICE_STATE_OFF;
        device->dwDeviceState = SERVICE_STATE_OFF;
    }
    return ERROR_SUCCESS;
}

DWORD GPSCloseDevice(HANDLE device) {
    return tavim::gps::CloseGpsDevice(device) ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}
