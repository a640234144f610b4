#include "engine/windows/Equinox.h"

#include "platform/framework/MessageMap.h"

IMPLEMENT_DYNAMIC(Equinox, CWnd)

BEGIN_MESSAGE_MAP(Equinox, CWnd)
END_MESSAGE_MAP()
