#include "platform/device/DeviceState.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "platform/base/ShellClassNames.h"
#include "platform/device/DeviceFileSystem.h"

namespace tavim::device {

namespace {

constexpr std::uint32_t kMagic = 0x54564456;  // "TVDV"
constexpr std::uint32_t kVersion = 1;
constexpr std::uint32_t kPowerOnAtBoot = 0x00010000;  // POWER_STATE_ON
constexpr int kMaxAttachments = 64;
constexpr int kMaxWindows = 128;
constexpr int kMaxMutexRefs = 64;

template <std::size_t N>
void StoreText(char16_t (&field)[N], std::u16string_view text) {
    const std::size_t n = std::min(text.size(), N - 1);
    std::copy_n(text.data(), n, field);
    std::fill(field + n, field + N, u'\0');
}

// The file may hold anything; never read past the field.
template <std::size_t N>
std::u16string LoadText(const char16_t (&field)[N]) {
    std::size_t n = 0;
    while (n < N && field[n] != u'\0') {
        ++n;
    }
    return std::u16string(field, n);
}

}  // namespace

struct Attachment {
    std::uint64_t id;  // 0: free slot
    std::int32_t pid;
    std::uint64_t startTicks;
    char16_t programPath[kMaxDevicePath];
};

struct WindowSlot {
    std::uint64_t id;  // 0: free slot
    std::uint64_t attachId;
    std::uint32_t flags;
    std::uint32_t activationRequests;
    char16_t className[kMaxClassName + 1];
};

struct MutexRef {
    std::uint64_t attachId;  // 0: free slot
    std::uint32_t count;
    char16_t name[kMaxMutexName + 1];
};

struct SharedLayout {
    std::uint32_t magic;
    std::uint32_t version;
    std::uint32_t size;
    std::uint32_t powerState;
    std::uint64_t bootCount;
    std::uint64_t generation;
    std::uint64_t nextId;
    std::uint8_t shellVisible[kShellWindowCount];
    std::uint8_t shellEnabled[kShellWindowCount];
    std::uint8_t clockSet;
    std::uint8_t clockFrozen;
    std::int64_t clockUtcMicros;
    std::int64_t clockHostMicros;
    Attachment attachments[kMaxAttachments];
    WindowSlot windows[kMaxWindows];
    MutexRef mutexes[kMaxMutexRefs];
};

// Holds the process's mutex and the file lock together.
class DeviceState::Lock {
  public:
    explicit Lock(const DeviceState& state) : m_guard(state.m_mutex), m_fd(state.m_fd) {
        while (flock(m_fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~Lock() { flock(m_fd, LOCK_UN); }
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

  private:
    std::lock_guard<std::mutex> m_guard;
    int m_fd;
};

const char16_t* ShellWindowClass(ShellWindow window) {
    switch (window) {
        case ShellWindow::sipButton:
            return kShellSipButtonClass;
        case ShellWindow::menuBar:
            return kShellMenuBarClass;
        case ShellWindow::taskBar:
            return kShellTaskBarClass;
    }
    return u"";
}

std::optional<ShellWindow> ShellWindowFromClass(std::u16string_view className) {
    for (int i = 0; i < kShellWindowCount; ++i) {
        const auto window = static_cast<ShellWindow>(i);
        if (className == ShellWindowClass(window)) {
            return window;
        }
    }
    return std::nullopt;
}

std::uint64_t ProcessStartTicks(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (pid <= 0 || !std::getline(stat, line)) {
        return 0;
    }
    const auto close = line.rfind(')');
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(line.substr(close + 1));
    std::string state;
    fields >> state;
    if (state == "Z" || state == "X") {
        return 0;  // ended, only not yet reaped
    }
    std::string skip;
    for (int i = 0; i < 18; ++i) {
        fields >> skip;
    }
    std::uint64_t start = 0;
    fields >> start;
    return fields ? start : 0;
}

bool ProcessAlive(int pid, std::uint64_t startTicks) {
    return startTicks != 0 && ProcessStartTicks(pid) == startTicks;
}

DeviceState::DeviceState(const std::filesystem::path& stateFile, std::u16string_view programPath) {
    std::filesystem::create_directories(stateFile.parent_path());
    m_fd = ::open(stateFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        throw std::system_error(errno, std::generic_category(),
                                "cannot open the device state " + stateFile.string());
    }
    {
        Lock lock(*this);
        struct stat info {};
        const bool usable = fstat(m_fd, &info) == 0 && info.st_size == sizeof(SharedLayout);
        if (!usable && (ftruncate(m_fd, 0) != 0 || ftruncate(m_fd, sizeof(SharedLayout)) != 0)) {
            const int error = errno;
            ::close(m_fd);
            throw std::system_error(error, std::generic_category(),
                                    "cannot size the device state " + stateFile.string());
        }
        void* map =
            mmap(nullptr, sizeof(SharedLayout), PROT_READ | PROT_WRITE, MAP_SHARED, m_fd, 0);
        if (map == MAP_FAILED) {
            const int error = errno;
            ::close(m_fd);
            throw std::system_error(error, std::generic_category(),
                                    "cannot map the device state " + stateFile.string());
        }
        m_shared = static_cast<SharedLayout*>(map);
        if (m_shared->magic != kMagic || m_shared->version != kVersion ||
            m_shared->size != sizeof(SharedLayout)) {
            std::memset(m_shared, 0, sizeof(SharedLayout));
            m_shared->magic = kMagic;
            m_shared->version = kVersion;
            m_shared->size = sizeof(SharedLayout);
        }
        Attach(programPath);
    }
}

DeviceState::~DeviceState() {
    {
        Lock lock(*this);
        for (auto& window : m_shared->windows) {
            if (window.id != 0 && window.attachId == m_attachId) {
                window.id = 0;
            }
        }
        for (auto& ref : m_shared->mutexes) {
            if (ref.attachId == m_attachId) {
                ref.attachId = 0;
            }
        }
        for (auto& attachment : m_shared->attachments) {
            if (attachment.id == m_attachId) {
                attachment.id = 0;
            }
        }
        ++m_shared->generation;
        munmap(m_shared, sizeof(SharedLayout));
    }
    ::close(m_fd);
}

void DeviceState::Attach(std::u16string_view programPath) {
    CollectDead();
    const bool anyAlive =
        std::any_of(std::begin(m_shared->attachments), std::end(m_shared->attachments),
                    [](const Attachment& a) { return a.id != 0; });
    if (!anyAlive) {
        Boot();
    }
    m_attachId = ++m_shared->nextId;
    const int pid = static_cast<int>(getpid());
    for (auto& attachment : m_shared->attachments) {
        if (attachment.id == 0) {
            attachment.pid = pid;
            attachment.startTicks = ProcessStartTicks(pid);
            StoreText(attachment.programPath, programPath);
            attachment.id = m_attachId;
            ++m_shared->generation;
            return;
        }
    }
    // A full table: the process works on, its windows and mutexes simply are not listed.
    m_attachId = 0;
}

void DeviceState::Boot() {
    ++m_shared->bootCount;
    m_shared->powerState = kPowerOnAtBoot;
    for (int i = 0; i < kShellWindowCount; ++i) {
        m_shared->shellVisible[i] = 1;
        m_shared->shellEnabled[i] = 1;
    }
    m_shared->clockSet = 0;
    std::memset(m_shared->attachments, 0, sizeof m_shared->attachments);
    std::memset(m_shared->windows, 0, sizeof m_shared->windows);
    std::memset(m_shared->mutexes, 0, sizeof m_shared->mutexes);
    ++m_shared->generation;
}

void DeviceState::CollectDead() const {
    bool changed = false;
    for (auto& attachment : m_shared->attachments) {
        if (attachment.id != 0 && !ProcessAlive(attachment.pid, attachment.startTicks)) {
            attachment.id = 0;
            changed = true;
        }
    }
    auto alive = [this](std::uint64_t attachId) {
        return attachId != 0 &&
               std::any_of(std::begin(m_shared->attachments), std::end(m_shared->attachments),
                           [attachId](const Attachment& a) { return a.id == attachId; });
    };
    for (auto& window : m_shared->windows) {
        if (window.id != 0 && !alive(window.attachId)) {
            window.id = 0;
            changed = true;
        }
    }
    for (auto& ref : m_shared->mutexes) {
        if (ref.attachId != 0 && !alive(ref.attachId)) {
            ref.attachId = 0;
            changed = true;
        }
    }
    if (changed) {
        ++m_shared->generation;
    }
}

std::uint64_t DeviceState::BootCount() const {
    Lock lock(*this);
    return m_shared->bootCount;
}

std::uint64_t DeviceState::Generation() const {
    Lock lock(*this);
    return m_shared->generation;
}

ShellWindowFlags DeviceState::GetShellWindow(ShellWindow window) const {
    Lock lock(*this);
    const int i = static_cast<int>(window);
    return {m_shared->shellVisible[i] != 0, m_shared->shellEnabled[i] != 0};
}

void DeviceState::SetShellWindowVisible(ShellWindow window, bool visible) {
    Lock lock(*this);
    m_shared->shellVisible[static_cast<int>(window)] = visible ? 1 : 0;
    ++m_shared->generation;
}

void DeviceState::SetShellWindowEnabled(ShellWindow window, bool enabled) {
    Lock lock(*this);
    m_shared->shellEnabled[static_cast<int>(window)] = enabled ? 1 : 0;
    ++m_shared->generation;
}

std::optional<std::uint64_t> DeviceState::AddTopLevelWindow(std::u16string_view className,
                                                            std::uint32_t flags) {
    if (className.empty() || className.size() > kMaxClassName || m_attachId == 0) {
        return std::nullopt;
    }
    Lock lock(*this);
    CollectDead();
    for (auto& window : m_shared->windows) {
        if (window.id == 0) {
            StoreText(window.className, className);
            window.attachId = m_attachId;
            window.flags = flags;
            window.activationRequests = 0;
            window.id = ++m_shared->nextId;
            ++m_shared->generation;
            return window.id;
        }
    }
    return std::nullopt;
}

void DeviceState::UpdateTopLevelWindow(std::uint64_t id, std::uint32_t flags) {
    Lock lock(*this);
    for (auto& window : m_shared->windows) {
        if (id != 0 && window.id == id) {
            window.flags = flags;
            ++m_shared->generation;
        }
    }
}

void DeviceState::RemoveTopLevelWindow(std::uint64_t id) {
    Lock lock(*this);
    for (auto& window : m_shared->windows) {
        if (id != 0 && window.id == id) {
            window.id = 0;
            ++m_shared->generation;
        }
    }
}

std::vector<TopLevelWindow> DeviceState::FindTopLevelWindows(std::u16string_view className) const {
    Lock lock(*this);
    CollectDead();
    std::vector<TopLevelWindow> found;
    for (const auto& window : m_shared->windows) {
        if (window.id == 0) {
            continue;
        }
        TopLevelWindow entry;
        entry.className = LoadText(window.className);
        if (!className.empty() && !DeviceNamesEqual(entry.className, className)) {
            continue;
        }
        entry.id = window.id;
        entry.flags = window.flags;
        for (const auto& attachment : m_shared->attachments) {
            if (attachment.id == window.attachId) {
                entry.processId = attachment.pid;
                entry.programPath = LoadText(attachment.programPath);
            }
        }
        found.push_back(std::move(entry));
    }
    std::sort(found.begin(), found.end(),
              [](const TopLevelWindow& a, const TopLevelWindow& b) { return a.id < b.id; });
    return found;
}

void DeviceState::RequestActivation(std::uint64_t id) {
    Lock lock(*this);
    for (auto& window : m_shared->windows) {
        if (id != 0 && window.id == id) {
            ++window.activationRequests;
            ++m_shared->generation;
        }
    }
}

std::uint32_t DeviceState::TakeActivationRequests(std::uint64_t id) {
    Lock lock(*this);
    for (auto& window : m_shared->windows) {
        if (id != 0 && window.id == id && window.attachId == m_attachId) {
            return std::exchange(window.activationRequests, 0u);
        }
    }
    return 0;
}

DWORD DeviceState::GetPowerState() const {
    Lock lock(*this);
    return m_shared->powerState;
}

void DeviceState::SetPowerState(DWORD state) {
    Lock lock(*this);
    m_shared->powerState = state;
    ++m_shared->generation;
}

bool DeviceState::OpenNamedMutex(std::u16string_view name, bool& alreadyExisted) {
    alreadyExisted = false;
    if (name.empty() || name.size() > kMaxMutexName || m_attachId == 0) {
        return false;
    }
    Lock lock(*this);
    CollectDead();
    MutexRef* own = nullptr;
    MutexRef* free = nullptr;
    for (auto& ref : m_shared->mutexes) {
        if (ref.attachId == 0) {
            free = free ? free : &ref;
        } else if (DeviceNamesEqual(LoadText(ref.name), name)) {
            alreadyExisted = true;
            if (ref.attachId == m_attachId) {
                own = &ref;
            }
        }
    }
    if (own) {
        ++own->count;
        return true;
    }
    if (!free) {
        return false;
    }
    StoreText(free->name, name);
    free->count = 1;
    free->attachId = m_attachId;
    ++m_shared->generation;
    return true;
}

void DeviceState::CloseNamedMutex(std::u16string_view name) {
    Lock lock(*this);
    for (auto& ref : m_shared->mutexes) {
        if (ref.attachId == m_attachId && m_attachId != 0 &&
            DeviceNamesEqual(LoadText(ref.name), name)) {
            if (--ref.count == 0) {
                ref.attachId = 0;
                ++m_shared->generation;
            }
            return;
        }
    }
}

std::optional<ClockOverride> DeviceState::GetClockOverride() const {
    Lock lock(*this);
    if (!m_shared->clockSet) {
        return std::nullopt;
    }
    return ClockOverride{m_shared->clockUtcMicros, m_shared->clockHostMicros,
                         m_shared->clockFrozen != 0};
}

void DeviceState::SetClockOverride(std::optional<ClockOverride> clock) {
    Lock lock(*this);
    m_shared->clockSet = clock ? 1 : 0;
    if (clock) {
        m_shared->clockUtcMicros = clock->utcMicros;
        m_shared->clockHostMicros = clock->hostMicros;
        m_shared->clockFrozen = clock->frozen ? 1 : 0;
    }
    ++m_shared->generation;
}

}  // namespace tavim::device
