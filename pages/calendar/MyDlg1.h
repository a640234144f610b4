// The calendar page, a page of the main dialog on template 129.
#pragma once

#include "platform/framework/Afx.h"

class MyDlg1 : public CDialog {
    DECLARE_DYNAMIC(MyDlg1)
  public:
    explicit MyDlg1(CWnd* parent = nullptr);
    ~MyDlg1() override;

    DECLARE_MESSAGE_MAP()
};
