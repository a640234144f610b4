#include "platform/system/NamedMutex.h"

#include <memory>
#include <string>

#include "platform/base/LastError.h"
#include "platform/base/Unsupported.h"
#include "platform/device/Device.h"
#include "platform/system/KernelObject.h"

namespace {

class MutexObject : public tavim::system::KernelObject {
  public:
    MutexObject(std::shared_ptr<tavim::device::Device> device, std::u16string name)
        : m_device(std::move(device)), m_name(std::move(name)) {}
    ~MutexObject() override {
        if (m_device) {
            m_device->State().CloseNamedMutex(m_name);
        }
    }
    MutexObject(const MutexObject&) = delete;
    MutexObject& operator=(const MutexObject&) = delete;

  private:
    std::shared_ptr<tavim::device::Device> m_device;  // null for an unnamed mutex
    std::u16string m_name;
};

}  // namespace

HANDLE CreateMutex(LPSECURITY_ATTRIBUTES attributes, BOOL initialOwner, LPCWSTR name) {
    (void)initialOwner;  // ownership is not kept (see the header)
    if (attributes != nullptr) {
        ReportUnsupported("CreateMutex with security attributes", "the call fails");
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    auto& kernel = tavim::system::Kernel::Instance();
    if (name == nullptr) {
        SetLastError(ERROR_SUCCESS);
        return kernel.AddHandle(std::make_shared<MutexObject>(nullptr, std::u16string()));
    }
    const std::u16string text(name);
    if (text.empty() || text.size() > tavim::device::kMaxMutexName) {
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    auto device = tavim::device::Device::Current();
    bool existed = false;
    if (!device->State().OpenNamedMutex(text, existed)) {
        SetLastError(ERROR_OUTOFMEMORY);
        return nullptr;
    }
    const HANDLE handle = kernel.AddHandle(std::make_shared<MutexObject>(std::move(device), text));
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}
