#include "platform/win/SystemClasses.h"

#include <mutex>

#include "platform/win/DialogApi.h"

namespace {

void Register(const SystemClass& c) {
    WNDCLASSW wc;
    wc.lpfnWndProc = c.proc;
    wc.lpszClassName = c.name;
    RegisterClass(&wc);
}

}  // namespace

void EnsureSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] { Register({kDialogClassName, DialogClassWindowProc()}); });
}

void AddSystemClasses(std::span<const SystemClass> classes) {
    EnsureSystemClasses();
    for (const SystemClass& c : classes) {
        Register(c);
    }
}
