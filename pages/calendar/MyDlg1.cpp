#include "pages/calendar/MyDlg1.h"

#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(MyDlg1, CDialog)

BEGIN_MESSAGE_MAP(MyDlg1, CDialog)
END_MESSAGE_MAP()

MyDlg1::MyDlg1(CWnd* parent) : CDialog(IDD_CALENDAR_PAGE, parent) {}

MyDlg1::~MyDlg1() = default;
