#include "platform/device/DeviceFileSystem.h"

#include <system_error>
#include <vector>

#include "platform/base/CString.h"
#include "platform/base/LastError.h"

namespace tavim::device {
namespace {

void SetError(DWORD* error, DWORD value) {
    if (error) {
        *error = value;
    }
}

char16_t Fold(char16_t c) {
    return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c;
}

bool ValidUtf16(std::u16string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF) {
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF) {
                return false;
            }
            ++i;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool ForbiddenInName(char16_t c) {
    return c < 0x20 || c == u'<' || c == u'>' || c == u':' || c == u'"' || c == u'|' || c == u'?' ||
           c == u'*';
}

std::vector<std::u16string> Components(std::u16string_view normalized) {
    std::vector<std::u16string> parts;
    std::size_t start = 1;
    while (start < normalized.size()) {
        auto end = normalized.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            end = normalized.size();
        }
        parts.emplace_back(normalized.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsBelow(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto r = root.begin();
    auto p = path.begin();
    for (; r != root.end(); ++r, ++p) {
        if (p == path.end() || *p != *r) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool DeviceNamesEqual(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Fold(a[i]) != Fold(b[i])) {
            return false;
        }
    }
    return true;
}

DeviceFileSystem::DeviceFileSystem(std::filesystem::path storageRoot) {
    std::filesystem::create_directories(storageRoot);
    m_root = std::filesystem::canonical(storageRoot);
}

std::optional<std::u16string> DeviceFileSystem::Normalize(std::u16string_view devicePath,
                                                          DWORD* error) {
    if (!ValidUtf16(devicePath)) {
        SetError(error, ERROR_INVALID_NAME);
        return std::nullopt;
    }
    std::vector<std::u16string> parts;
    std::size_t start = 0;
    while (start <= devicePath.size()) {
        auto end = devicePath.find_first_of(u"\\/", start);
        if (end == std::u16string_view::npos) {
            end = devicePath.size();
        }
        std::u16string part(devicePath.substr(start, end - start));
        start = end + 1;
        if (part == u"..") {
            if (!parts.empty()) {
                parts.pop_back();
            }
            continue;
        }
        // Names lose trailing dots and spaces, so ".", "..." and ". ." name nothing.
        while (!part.empty() && (part.back() == u'.' || part.back() == u' ')) {
            part.pop_back();
        }
        if (part.empty()) {
            continue;
        }
        for (char16_t c : part) {
            if (ForbiddenInName(c)) {
                SetError(error, ERROR_INVALID_NAME);
                return std::nullopt;
            }
        }
        parts.push_back(std::move(part));
    }
    if (parts.empty()) {
        return std::u16string(1, u'\\');
    }
    std::u16string result;
    for (const auto& part : parts) {
        result.push_back(u'\\');
        result.append(part);
    }
    if (result.size() >= kMaxDevicePath) {
        SetError(error, ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return result;
}

std::optional<std::filesystem::path> DeviceFileSystem::HostPath(std::u16string_view devicePath,
                                                                DWORD* error) const {
    const auto normalized = Normalize(devicePath, error);
    if (!normalized) {
        return std::nullopt;
    }
    std::filesystem::path host = m_root;
    bool existing = true;  // while the prefix exists, look names up without regard to case
    for (const auto& part : Components(*normalized)) {
        std::filesystem::path next = host / Utf16ToUtf8(part);
        std::error_code ec;
        if (existing && !std::filesystem::exists(next, ec)) {
            existing = false;
            if (std::filesystem::is_directory(host, ec)) {
                for (const auto& entry : std::filesystem::directory_iterator(host, ec)) {
                    const std::u16string name = Utf8ToUtf16(entry.path().filename().string());
                    if (DeviceNamesEqual(name, part)) {
                        next = entry.path();
                        existing = true;
                        break;
                    }
                }
            }
        }
        host = std::move(next);
    }
    std::error_code ec;
    const auto resolved = std::filesystem::weakly_canonical(host, ec);
    if (ec || !IsBelow(resolved, m_root)) {
        SetError(error, ERROR_ACCESS_DENIED);
        return std::nullopt;
    }
    SetError(error, ERROR_SUCCESS);
    return host;
}

}  // namespace tavim::device
