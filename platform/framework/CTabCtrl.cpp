#include "platform/framework/CTabCtrl.h"

#include <string>

#include "platform/framework/MessageMap.h"
#include "platform/win/SystemClasses.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

BEGIN_MESSAGE_MAP(CTabCtrl, CWnd)
END_MESSAGE_MAP()

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CWnd::Create(kTabControlClass, u"", style, rect, parent, id);
}

LONG CTabCtrl::InsertItem(int index, LPCWSTR text) {
    return InsertItem(TCIF_TEXT, index, text, 0, 0);
}

LONG CTabCtrl::InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param) {
    std::u16string copy = text ? text : u"";
    TCITEMW item;
    item.mask = mask;
    item.pszText = copy.data();
    item.iImage = image;
    item.lParam = param;
    return InsertItem(index, &item);
}

CSize CTabCtrl::SetItemSize(CSize size) {
    const LRESULT old =
        ::SendMessage(m_hWnd, TCM_SETITEMSIZE, 0,
                      MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy)));
    return CSize(LOWORD(static_cast<std::uintptr_t>(old)),
                 HIWORD(static_cast<std::uintptr_t>(old)));
}
