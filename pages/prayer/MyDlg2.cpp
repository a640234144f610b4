#include "pages/prayer/MyDlg2.h"

#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(MyDlg2, CDialog)

BEGIN_MESSAGE_MAP(MyDlg2, CDialog)
END_MESSAGE_MAP()

MyDlg2::MyDlg2(CWnd* parent) : CDialog(IDD_PRAYER_PAGE, parent) {}

MyDlg2::~MyDlg2() = default;
