// A tab control object.
#pragma once

#include "platform/framework/CWnd.h"
#include "platform/win/TabControl.h"

class CTabCtrl : public CWnd {
    DECLARE_DYNAMIC(CTabCtrl)
  public:
    CTabCtrl() = default;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    LONG InsertItem(int index, TCITEMW* item) {
        return Send(TCM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    }
    LONG InsertItem(int index, LPCWSTR text);
    LONG InsertItem(UINT mask, int index, LPCWSTR text, int image, LPARAM param);
    BOOL GetItem(int index, TCITEMW* item) const {
        return Send(TCM_GETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    }
    BOOL SetItem(int index, TCITEMW* item) {
        return Send(TCM_SETITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(item));
    }
    BOOL DeleteItem(int index) { return Send(TCM_DELETEITEM, static_cast<WPARAM>(index), 0); }
    BOOL DeleteAllItems() { return Send(TCM_DELETEALLITEMS, 0, 0); }
    int GetItemCount() const { return Send(TCM_GETITEMCOUNT, 0, 0); }
    int GetCurSel() const { return Send(TCM_GETCURSEL, 0, 0); }
    // Selects without notifying the parent; answers the previous selection.
    int SetCurSel(int index) { return Send(TCM_SETCURSEL, static_cast<WPARAM>(index), 0); }
    BOOL GetItemRect(int index, LPRECT rect) const {
        return Send(TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(rect));
    }
    // FALSE: a window rectangle becomes the display area; TRUE: the reverse.
    void AdjustRect(BOOL larger, LPRECT rect) {
        Send(TCM_ADJUSTRECT, larger, reinterpret_cast<LPARAM>(rect));
    }
    CSize SetItemSize(CSize size);
    int HitTest(TCHITTESTINFO* info) const {
        return Send(TCM_HITTEST, 0, reinterpret_cast<LPARAM>(info));
    }

    DECLARE_MESSAGE_MAP()

  private:
    int Send(UINT message, WPARAM wParam, LPARAM lParam) const {
        return static_cast<int>(::SendMessage(m_hWnd, message, wParam, lParam));
    }
};
