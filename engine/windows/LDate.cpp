#include "engine/windows/LDate.h"

#include "platform/framework/MessageMap.h"

IMPLEMENT_DYNAMIC(LDate, CWnd)

BEGIN_MESSAGE_MAP(LDate, CWnd)
END_MESSAGE_MAP()
