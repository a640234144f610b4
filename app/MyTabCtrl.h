// The main dialog's tab control. It makes the three page objects when it is made and their
// windows when the dialog initialises; the page objects live until the process ends.
#pragma once

#include "platform/framework/Afx.h"

class MyTabCtrl : public CTabCtrl {
    DECLARE_DYNAMIC(MyTabCtrl)
  public:
    MyTabCtrl();
    // Only the tab control itself ends here: the pages outlive it (their windows end with the
    // main dialog's window).
    ~MyTabCtrl() override;

    // Creates the window of each page from its template, pages 0, 1, 2 in turn, as children of
    // the application's main window; each page initialises itself while it is created.
    void CreatePages();

    static constexpr int kPageCount = 3;
    // The templates of the calendar, prayer-time and settings pages.
    int m_pageIds[kPageCount];
    // Page 0 MyDlg1, page 1 MyDlg2, page 2 MyDlg3.
    CDialog* m_pages[kPageCount];

    DECLARE_MESSAGE_MAP()
};
