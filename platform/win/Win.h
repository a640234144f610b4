// The window layer in one include: windows, messages, painting, dialogs and the system classes'
// names, with the drawing calls. The controls and the message box are a library of their own.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/TabControl.h"
#include "platform/win/WinHandles.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowStyles.h"
#include "platform/win/WindowTypes.h"
