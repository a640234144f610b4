#include "platform/gps/GpsDevice.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/base/LastError.h"
#include "platform/device/Device.h"

namespace tavim::gps {
namespace {

using system::Kernel;

// The devices open in this process, oldest first.
std::mutex& OpenMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<std::weak_ptr<GpsDevice>>& OpenDevices() {
    static std::vector<std::weak_ptr<GpsDevice>> devices;
    return devices;
}

bool ReportsNewLocation(const GpsObservation& o) {
    return o.CarriesPosition() || o.time || o.fixQuality || o.fixType;
}

template <std::size_t N>
void CopyName(WCHAR (&field)[N], std::u16string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + N, u'\0');
}

}  // namespace

GpsDevice::GpsDevice(std::unique_ptr<GpsSource> source,
                     std::shared_ptr<system::EventObject> newLocation,
                     std::shared_ptr<system::EventObject> deviceState)
    : m_source(std::move(source)),
      m_newLocation(std::move(newLocation)),
      m_deviceState(std::move(deviceState)) {
    if (!m_source) {
        m_sourceState = SERVICE_STATE_ON;
    }
}

GpsDevice::~GpsDevice() {
    Stop();
}

void GpsDevice::Start() {
    if (m_source) {
        m_source->Start(*this);
    }
}

void GpsDevice::Stop() {
    if (m_source) {
        m_source->Stop();
    }
    std::lock_guard lock(m_mutex);
    m_stopped = true;
    m_sourceState = SERVICE_STATE_OFF;
}

void GpsDevice::Feed(std::string_view nmea) {
    std::vector<GpsObservation> observations;
    {
        std::lock_guard lock(m_mutex);
        observations = m_fed.Feed(nmea);
    }
    for (const auto& o : observations) {
        OnObservation(o);
    }
}

bool GpsDevice::Position(GPS_POSITION& position, std::chrono::milliseconds maximumAge) {
    std::lock_guard lock(m_mutex);
    return m_fix.Fill(position, maximumAge, GpsFixState::Clock::now());
}

void GpsDevice::State(GPS_DEVICE& device) {
    std::u16string name = m_source ? m_source->FriendlyName() : u"fed";
    std::lock_guard lock(m_mutex);
    device.dwServiceState = m_stopped ? SERVICE_STATE_OFF : SERVICE_STATE_ON;
    device.dwDeviceState = m_sourceState;
    if (const auto last = m_fix.LastReceived()) {
        // The device clock's time of the last data: now on the device, less its age.
        const auto age = std::chrono::duration_cast<std::chrono::microseconds>(
            GpsFixState::Clock::now() - *last);
        device.ftLastDataReceived = system::FileTimeFromMicros(
            tavim::device::Device::Current()->NowUtcMicros() - age.count());
    }
    CopyName(device.szGPSFriendlyName, name);
}

void GpsDevice::OnObservation(const GpsObservation& observation) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped) {
            return;
        }
        m_fix.Apply(observation, GpsFixState::Clock::now());
    }
    if (m_newLocation && ReportsNewLocation(observation)) {
        m_newLocation->Set();
    }
}

void GpsDevice::OnSourceState(DWORD state) {
    {
        std::lock_guard lock(m_mutex);
        if (m_stopped || m_sourceState == state) {
            return;
        }
        m_sourceState = state;
    }
    if (m_deviceState) {
        m_deviceState->Set();
    }
}

HANDLE OpenGpsDevice(std::unique_ptr<GpsSource> source, HANDLE newLocation, HANDLE deviceState) {
    std::shared_ptr<system::EventObject> location, state;
    if (newLocation != nullptr &&
        !(location = Kernel::Instance().LookupAs<system::EventObject>(newLocation))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (deviceState != nullptr &&
        !(state = Kernel::Instance().LookupAs<system::EventObject>(deviceState))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto device =
        std::make_shared<GpsDevice>(std::move(source), std::move(location), std::move(state));
    const HANDLE handle = Kernel::Instance().AddHandle(device);
    {
        std::lock_guard lock(OpenMutex());
        auto& open = OpenDevices();
        std::erase_if(open, [](const auto& weak) { return weak.expired(); });
        open.push_back(device);
    }
    device->Start();
    SetLastError(ERROR_SUCCESS);
    return handle;
}

std::shared_ptr<GpsDevice> NewestOpenGpsDevice() {
    std::lock_guard lock(OpenMutex());
    for (auto it = OpenDevices().rbegin(); it != OpenDevices().rend(); ++it) {
        if (auto open = it->lock()) {
            return open;
        }
    }
    return nullptr;
}

bool CloseGpsDevice(HANDLE device) {
    const auto object = Kernel::Instance().LookupAs<GpsDevice>(device);
    if (!object) {
        return false;
    }
    Kernel::Instance().Close(device);
    object->Stop();
    std::lock_guard lock(OpenMutex());
    std::erase_if(OpenDevices(), [&](const auto& weak) {
        const auto open = weak.lock();
        return !open || open == object;
    });
    return true;
}

bool FeedGpsDevice(HANDLE device, std::string_view nmea) {
    const auto object = Kernel::Instance().LookupAs<GpsDevice>(device);
    if (!object) {
        return false;
    }
    object->Feed(nmea);
    return true;
}

}  // namespace tavim::gps
