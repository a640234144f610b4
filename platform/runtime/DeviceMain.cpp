// The program entry of every device program: the device runtime around WinMain.
#include <string>

#include "platform/base/CString.h"
#include "platform/runtime/DeviceRuntime.h"
#include "platform/win/WinMain.h"
#include "platform/win/WindowStyles.h"

int main(int argc, char** argv) {
    std::string arguments;
    for (int i = 1; i < argc; ++i) {
        arguments += (i > 1 ? " " : "") + std::string(argv[i]);
    }
    std::u16string commandLine = Utf8ToUtf16(arguments);
    int result;
    {
        tavim::device::DeviceRuntime runtime;
        result = WinMain(tavim::device::ProgramInstance(), nullptr, commandLine.data(), SW_SHOW);
        result = runtime.Finish(result);
    }
    return result;
}
