// The dialog framework in one include.
#pragma once

#include "platform/base/CString.h"
#include "platform/base/Geometry.h"
#include "platform/controls/MessageBox.h"
#include "platform/framework/CButton.h"
#include "platform/framework/CComboBox.h"
#include "platform/framework/CDC.h"
#include "platform/framework/CDialog.h"
#include "platform/framework/CGdiObject.h"
#include "platform/framework/CStatic.h"
#include "platform/framework/CTabCtrl.h"
#include "platform/framework/CWinApp.h"
#include "platform/framework/CWnd.h"
#include "platform/framework/MessageMap.h"
#include "platform/win/DialogApi.h"
