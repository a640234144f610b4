// The program entry of every device program: the device runtime around WinMain.
#include <cstdio>
#include <string>

#include "platform/base/CString.h"
#include "platform/controls/ControlClasses.h"
#include "platform/runtime/DeviceRuntime.h"
#include "platform/runtime/WindowDisplay.h"
#include "platform/win/WinMain.h"
#include "platform/win/WindowStyles.h"

int main(int argc, char** argv) {
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    std::u16string commandLine = Utf8ToUtf16(arguments);
    // Every program of the device has the controls' classes, whatever creates them.
    RegisterControlClasses();
    try {
        tavim::device::DeviceRuntime runtime;
        const int result =
            WinMain(tavim::device::ProgramInstance(), nullptr, commandLine.data(), SW_SHOW);
        return runtime.Finish(result);
    } catch (const tavim::device::WindowDisplayError& error) {
        // Never a program that runs on unseen: the user asked for a window.
        std::fprintf(stderr, "%s\n", error.what());
        return 2;
    }
}
