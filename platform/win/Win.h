// The window layer in one include: windows, messages, painting, dialogs, controls and message
// boxes, with the drawing calls.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Geometry.h"
#include "platform/gdi/Gdi.h"
#include "platform/win/DialogApi.h"
#include "platform/win/MessageBox.h"
#include "platform/win/Messages.h"
#include "platform/win/SystemClasses.h"
#include "platform/win/TabControl.h"
#include "platform/win/WinHandles.h"
#include "platform/win/WindowApi.h"
#include "platform/win/WindowStyles.h"
#include "platform/win/WindowTypes.h"
