// Pardel, the backdrop program: a grey dialog over the whole screen that, at its first
// background erase, shows the shell's input-panel button, menu bar and task bar again and ends.
// Plain platform calls, no framework.
#pragma once

#include "platform/win/Win.h"

// Runs dialog template 101 modally with BackdropDlgProc; answers its result (0 after a normal
// end, -1 when its initialisation failed or the template is missing).
int WinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int showCommand);

INT_PTR BackdropDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL InitBackdropDialog(HWND window);
void SetBackdropFullScreen(HWND window, BOOL on);
void SetShellFullScreen(HWND window, BOOL on);
void PlaceBackdrop(HWND window, BOOL on);
