#include "platform/gdi/Unsupported.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <string>

void ReportUnsupportedOnce(const char* what) {
    static std::mutex mutex;
    static std::set<std::string> seen;
    std::lock_guard lock(mutex);
    if (seen.insert(what).second) {
        std::fprintf(stderr, "device: %s is not supported; ignored\n", what);
    }
}
