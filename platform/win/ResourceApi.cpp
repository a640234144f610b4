#include "platform/win/ResourceApi.h"

#include "platform/base/LastError.h"

namespace {

// The platform's codes ERROR_RESOURCE_TYPE_NOT_FOUND and ERROR_RESOURCE_NAME_NOT_FOUND.
constexpr DWORD kResourceTypeNotFound = 1813;
constexpr DWORD kResourceNameNotFound = 1814;

// A name or type that is a number: the high bits of the pointer are clear.
bool NumberOf(LPCWSTR name, UINT* number) {
    const auto value = reinterpret_cast<std::uintptr_t>(name);
    if (value == 0 || (value >> 16) != 0) {
        return false;
    }
    *number = static_cast<UINT>(value);
    return true;
}

}  // namespace

HRSRC FindResource(HINSTANCE instance, LPCWSTR name, LPCWSTR type) {
    UINT id = 0;
    if (type != RT_DIALOG) {
        SetLastError(kResourceTypeNotFound);
        return nullptr;
    }
    const DialogTemplate* dialog = NumberOf(name, &id) ? FindDialogTemplate(instance, id) : nullptr;
    if (!dialog) {
        SetLastError(kResourceNameNotFound);
        return nullptr;
    }
    return reinterpret_cast<HRSRC>(const_cast<DialogTemplate*>(dialog));
}

HGLOBAL LoadResource(HINSTANCE, HRSRC resource) {
    return resource;
}

LPVOID LockResource(HGLOBAL data) {
    return data;
}
