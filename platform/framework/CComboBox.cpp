#include "platform/framework/CComboBox.h"

#include "platform/framework/MessageMap.h"
#include "platform/win/SystemClasses.h"

IMPLEMENT_DYNAMIC(CComboBox, CWnd)

BEGIN_MESSAGE_MAP(CComboBox, CWnd)
END_MESSAGE_MAP()

BOOL CComboBox::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kComboBoxClass, u"", style, rect, parent, id);
}

void CComboBox::GetLBText(int index, CString& text) const {
    const int n = GetLBTextLen(index);
    if (n < 0) {
        text.Empty();
        return;
    }
    WCHAR* buffer = text.GetBuffer(n + 1);
    GetLBText(index, buffer);
    text.ReleaseBuffer();
}
