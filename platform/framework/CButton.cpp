#include "platform/framework/CButton.h"

#include "platform/framework/MessageMap.h"
#include "platform/win/SystemClasses.h"

IMPLEMENT_DYNAMIC(CButton, CWnd)

BEGIN_MESSAGE_MAP(CButton, CWnd)
END_MESSAGE_MAP()

BOOL CButton::Create(LPCWSTR caption, DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kButtonClass, caption, style, rect, parent, id);
}
