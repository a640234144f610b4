#include "platform/base/Unsupported.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

void ReportUnsupported(std::string_view what, std::string_view instead) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    if (reported.emplace(what).second) {
        std::fprintf(stderr, "device: %.*s is not supported; %.*s\n", static_cast<int>(what.size()),
                     what.data(), static_cast<int>(instead.size()), instead.data());
    }
}
