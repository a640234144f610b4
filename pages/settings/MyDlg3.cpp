#include "pages/settings/MyDlg3.h"

#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(MyDlg3, CDialog)

BEGIN_MESSAGE_MAP(MyDlg3, CDialog)
END_MESSAGE_MAP()

MyDlg3::MyDlg3(CWnd* parent) : CDialog(IDD_SETTINGS_PAGE, parent) {}

MyDlg3::~MyDlg3() = default;
