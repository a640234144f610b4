// The one application object of the framework's tests.
#include "platform/framework/CWinApp.h"

CWinApp g_testApp(u"FrameworkTest");
