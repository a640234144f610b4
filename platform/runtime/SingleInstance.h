// The framework's single-instance rule on the device: the first start of a program holds a named
// mutex named after its device path; a later start looks for the first one's main window, asks
// its program to bring it to the front and ends.
#pragma once

#include <chrono>
#include <optional>

#include "platform/device/DeviceState.h"

class CWinApp;

namespace tavim::device {

inline constexpr int kInstanceSearchTries = 40;
inline constexpr std::chrono::milliseconds kInstanceSearchPause{250};

// "\Program Files\Tavim.exe" becomes "/Program Files/Tavim.exe".
std::u16string InstanceMutexName(std::u16string_view programPath);

// The main window of another running instance of the program: visible, without owner, not a
// child nor a tool window, of none of the classes "shfind", "static" and "CursorWindow".
std::optional<TopLevelWindow> FindRunningInstance(DeviceState& state,
                                                  std::u16string_view programPath);

// The check that AfxWinMain asks (installed with AfxSetInstanceCheck): TRUE when this start may
// go on. The mutex stays open for the life of the process.
BOOL CheckSingleInstance(CWinApp* app);

// Whether CheckSingleInstance ended this start because another instance runs (and was asked to
// come to the front).
bool AnotherInstanceRuns();

}  // namespace tavim::device
