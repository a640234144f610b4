#include "platform/win/SystemClasses.h"

#include <mutex>

#include "platform/win/DialogApi.h"

void EnsureSystemClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        struct Entry {
            const char16_t* name;
            WNDPROC proc;
        };
        const Entry entries[] = {
            {kDialogClassName, DialogClassWindowProc()},
            {kStaticClass, StaticWndProc},
            {kButtonClass, ButtonWndProc},
            {kComboBoxClass, ComboBoxWndProc},
            {kComboListClass, ComboListWndProc},
            {kTabControlClass, TabControlWndProc},
        };
        for (const Entry& e : entries) {
            WNDCLASSW wc;
            wc.lpfnWndProc = e.proc;
            wc.lpszClassName = e.name;
            RegisterClass(&wc);
        }
    });
}
