/*
 * Registers the window procedures for the static, button, combo box, combo list and tab control
 * classes once, however often it is called.
 */
#include "platform/controls/ControlClasses.h"

#include <mutex>

#include "platform/win/SystemClasses.h"

void RegisterControlClasses() {
    static std::once_flag once;
    std::call_once(once, [] {
        const SystemClass classes[] = {
            {kStaticClass, StaticWndProc},         {kButtonClass, ButtonWndProc},
            {kComboBoxClass, ComboBoxWndProc},     {kComboListClass, ComboListWndProc},
            {kTabControlClass, TabControlWndProc},
        };
        AddSystemClasses(classes);
    });
}
