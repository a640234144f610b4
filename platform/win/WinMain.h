// The entry of a device program. A program of plain platform calls defines it; a program of the
// framework takes the framework's, which runs AfxWinMain. The device starts it (the program
// entry of the device runtime) with the program's instance and its command line.
#pragma once

#include "platform/base/WinTypes.h"
#include "platform/win/WinHandles.h"

int WinMain(HINSTANCE instance, HINSTANCE previousInstance, LPWSTR commandLine, int showCommand);
