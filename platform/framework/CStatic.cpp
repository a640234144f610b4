#include "platform/framework/CStatic.h"

#include "platform/framework/MessageMap.h"
#include "platform/win/SystemClasses.h"

IMPLEMENT_DYNAMIC(CStatic, CWnd)

BEGIN_MESSAGE_MAP(CStatic, CWnd)
END_MESSAGE_MAP()

BOOL CStatic::Create(LPCWSTR text, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kStaticClass, text, style, rect, parent, id);
}
