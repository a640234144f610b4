// The framework's program entry, linked only into programs that define no WinMain of their own.
#include "platform/win/WinMain.h"

#include "platform/framework/CWinApp.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand) {
    return AfxWinMain(instance, previousInstance, commandLine, showCommand);
}
