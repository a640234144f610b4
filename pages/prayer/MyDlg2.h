// The prayer-time page, a page of the main dialog on template 130.
#pragma once

#include "platform/framework/Afx.h"

class MyDlg2 : public CDialog {
    DECLARE_DYNAMIC(MyDlg2)
  public:
    explicit MyDlg2(CWnd* parent = nullptr);
    ~MyDlg2() override;

    DECLARE_MESSAGE_MAP()
};
