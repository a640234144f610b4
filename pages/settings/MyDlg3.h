// The GPS and settings page, a page of the main dialog on template 131.
#pragma once

#include "platform/framework/Afx.h"

class MyDlg3 : public CDialog {
    DECLARE_DYNAMIC(MyDlg3)
  public:
    explicit MyDlg3(CWnd* parent = nullptr);
    ~MyDlg3() override;

    DECLARE_MESSAGE_MAP()
};
