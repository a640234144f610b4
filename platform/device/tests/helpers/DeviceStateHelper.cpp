// A second process on a device's shared state, driven by the device tests:
//   device_state_helper STATE_FILE COMMAND...
// Commands: hide-taskbar; window CLASS; mutex NAME (prints "existed" or "new"). After the
// commands it prints "ready" and waits until its standard input closes, then detaches; with
// the last command "crash" it ends at once without detaching.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "platform/base/CString.h"
#include "platform/device/DeviceState.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        return 2;
    }
    tavim::device::DeviceState state(argv[1], u"\\Program Files\\device_state_helper.exe");
    for (int i = 2; i < argc; ++i) {
        const std::string command = argv[i];
        if (command == "hide-taskbar") {
            state.SetShellWindowVisible(tavim::device::ShellWindow::taskBar, false);
        } else if (command == "window" && i + 1 < argc) {
            state.AddTopLevelWindow(Utf8ToUtf16(argv[++i]), tavim::device::kWindowVisible);
        } else if (command == "mutex" && i + 1 < argc) {
            bool existed = false;
            state.OpenNamedMutex(Utf8ToUtf16(argv[++i]), existed);
            std::printf("%s\n", existed ? "existed" : "new");
        } else if (command == "crash") {
            std::printf("ready\n");
            std::fflush(stdout);
            _exit(0);  // no detach, as a process that was killed
        } else {
            return 2;
        }
    }
    std::printf("ready\n");
    std::fflush(stdout);
    char buffer[64];
    while (read(STDIN_FILENO, buffer, sizeof buffer) > 0) {
    }
    return 0;
}
