#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "platform/controls/tests/DialogItems.h"
#include "platform/framework/Afx.h"
#include "platform/win/TestDriver.h"
#include "platform/win/WindowManager.h"

namespace {

CWinApp& App() {
    return *AfxGetApp();
}

std::mutex g_mutex;
std::vector<std::string> g_log;

void Log(std::string s) {
    std::lock_guard lock(g_mutex);
    g_log.push_back(std::move(s));
}

std::vector<std::string> TakeLog() {
    std::lock_guard lock(g_mutex);
    return std::exchange(g_log, {});
}

constexpr UINT kTemplate = 500;
constexpr UINT kPageTemplate = 501;

void RegisterTemplates() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | DS_SETFONT;
    t.cx = 150;
    t.cy = 180;
    t.caption = u"Framework";
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    using tavim::testing::Item;
    t.items.push_back(Item(u"BUTTON", 1167, u"OK", BS_PUSHBUTTON, 10, 140, 50, 14));
    t.items.push_back(Item(u"COMBOBOX", 1172, u"", CBS_DROPDOWN | WS_VSCROLL, 10, 10, 80, 60));
    t.items.push_back(Item(u"STATIC", 1174, u"Static", SS_LEFT | SS_NOTIFY, 10, 40, 80, 12));
    t.items.push_back(Item(u"BUTTON", 1175, u"Check", BS_AUTOCHECKBOX, 10, 60, 80, 12));
    RegisterDialogTemplate(nullptr, kTemplate, t);
    DialogTemplate page;
    page.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
    page.cx = 100;
    page.cy = 50;
    page.fontFace = u"MS Shell Dlg";
    page.pointSize = 8;
    page.items.push_back(Item(u"STATIC", 10, u"Page", SS_CENTER, 0, 0, 100, 20));
    page.items.push_back(Item(u"BUTTON", 11, u"Check", BS_AUTOCHECKBOX, 0, 24, 100, 12));
    RegisterDialogTemplate(nullptr, kPageTemplate, page);
}

class BaseDlg : public CDialog {
    DECLARE_DYNAMIC(BaseDlg)
  public:
    BaseDlg() : CDialog(kTemplate) {}
    LRESULT OnTimeZone(WPARAM, LPARAM) {
        Log("base 0x68");
        return 0;
    }
    LRESULT OnLunar(WPARAM w, LPARAM) {
        Log("base 0x6A " + std::to_string(w));
        return 7;
    }
    void OnSize(UINT, int cx, int) { Log("base size " + std::to_string(cx)); }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(BaseDlg, CDialog)
BEGIN_MESSAGE_MAP(BaseDlg, CDialog)
ON_MESSAGE(0x68, &BaseDlg::OnTimeZone)
ON_MESSAGE(0x6A, &BaseDlg::OnLunar)
ON_WM_SIZE()
END_MESSAGE_MAP()

class TestDlg : public BaseDlg {
    DECLARE_DYNAMIC(TestDlg)
  public:
    CButton m_ok;
    CComboBox m_combo;
    CBrush m_brush{RGB(0, 135, 200)};
    int m_result = 0;

    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, 1167, m_ok);
        DDX_Control(dx, 1172, m_combo);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Log("init");
        m_combo.AddString(u"Tehran");
        m_combo.AddString(u"Shiraz");
        m_combo.SetWindowText(u"Provinces");
        return TRUE;
    }
    BOOL PreTranslateMessage(MSG* msg) override {
        const BOOL base = CDialog::PreTranslateMessage(msg);
        if (msg->message == WM_LBUTTONDOWN && msg->hwnd == ::GetDlgItem(m_hWnd, 1174)) {
            Log("press on static");
        }
        return base;
    }
    LRESULT OnTimeZone(WPARAM, LPARAM) {
        Log("derived 0x68");
        return 0;
    }
    LRESULT OnTimeZoneAgain(WPARAM, LPARAM) {
        Log("derived 0x68 again");
        return 0;
    }
    HBRUSH OnCtlColor(CDC* dc, CWnd* wnd, UINT kind) {
        CDialog::OnCtlColor(dc, wnd, kind);
        if (kind == CTLCOLOR_STATIC && wnd->GetDlgCtrlID() == 1174) {
            dc->SetTextColor(RGB(255, 255, 255));
            dc->SetBkMode(TRANSPARENT);
        }
        return m_brush;
    }
    void OnBnClickedOk() {
        Log("ok " + std::to_string(m_ok.GetDlgCtrlID()));
        EndDialog(77);
    }
    void OnCbnSelchangeCity() {
        CString text;
        m_combo.GetLBText(m_combo.GetCurSel(), text);
        Log("city " + text.ToUtf8());
    }
    void OnPaint() {
        CPaintDC dc(this);
        CBrush red(RGB(255, 0, 0));
        CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
        CBrush* oldBrush = dc.SelectObject(&red);
        CPen* oldPen = dc.SelectObject(&pen);
        dc.Ellipse(150, 130, 171, 151);
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
    }
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(TestDlg, BaseDlg)
BEGIN_MESSAGE_MAP(TestDlg, BaseDlg)
ON_MESSAGE(0x68, &TestDlg::OnTimeZone)
ON_MESSAGE(0x68, &TestDlg::OnTimeZoneAgain)
ON_WM_CTLCOLOR()
ON_WM_PAINT()
ON_BN_CLICKED(1167, &TestDlg::OnBnClickedOk)
ON_CBN_SELCHANGE(1172, &TestDlg::OnCbnSelchangeCity)
END_MESSAGE_MAP()

class FrameworkTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { RegisterTemplates(); }
    void SetUp() override { TakeLog(); }
};

TEST_F(FrameworkTest, RunTimeClassRecordsCarryNamesAndBases) {
    TestDlg dlg;
    EXPECT_STREQ(dlg.GetRuntimeClass()->m_lpszClassName, "TestDlg");
    EXPECT_STREQ(RUNTIME_CLASS(TestDlg)->m_pBaseClass->m_lpszClassName, "BaseDlg");
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CDialog)));
    EXPECT_TRUE(dlg.IsKindOf(RUNTIME_CLASS(CWnd)));
    EXPECT_FALSE(dlg.IsKindOf(RUNTIME_CLASS(CTabCtrl)));
    CTabCtrl tabs;
    EXPECT_STREQ(tabs.GetRuntimeClass()->m_lpszClassName, "CTabCtrl");
}

TEST_F(FrameworkTest, ModalDialogBindsControlsAndRoutesMessagesThroughItsTables) {
    INT_PTR result = 0;
    HWND dialog = nullptr;
    LRESULT lunar = 0;
    UiThread ui([&] {
        TestDlg dlg;
        App().m_pMainWnd = &dlg;
        result = dlg.DoModal();
        App().m_pMainWnd = nullptr;
        EXPECT_EQ(dlg.m_hWnd, nullptr);  // let go when the window ended
        EXPECT_EQ(dlg.m_ok.m_hWnd, nullptr);
    });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    dialog = FindWindow(nullptr, u"Framework");
    ASSERT_NE(dialog, nullptr);
    // The size message of the creation comes before the initialisation, whose full-screen step
    // makes the dialog as wide as the screen.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"base size 225", "base size 240", "init"}));

    // The derived table comes first and its first entry wins; the base's table follows.
    SendMessage(dialog, 0x68, 0, 0);
    lunar = SendMessage(dialog, 0x6A, 3, 0);
    MoveWindow(dialog, 0, 0, 200, 250, TRUE);
    ASSERT_TRUE(driver.WaitForIdle());
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"derived 0x68", "base 0x6A 3", "base size 200"}));
    EXPECT_EQ(lunar, 7);

    // Colours from OnCtlColor: the dialog's background; the static drawn on the same brush.
    RECT r;
    GetWindowRect(dialog, &r);
    EXPECT_EQ(driver.Pixel(r.left + 150, r.top + 150), RGB(0, 135, 200));
    RECT label;
    GetWindowRect(GetDlgItem(dialog, 1174), &label);
    EXPECT_EQ(driver.Pixel(label.right - 2, label.bottom - 2), RGB(0, 135, 200));
    // OnPaint drew with a CPaintDC.
    EXPECT_EQ(driver.Pixel(r.left + 160, r.top + 140), RGB(255, 0, 0));

    // A press on the static passes the dialog's PreTranslateMessage.
    driver.Tap(TestDriver::CentreOf(GetDlgItem(dialog, 1174)));
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"press on static"}));

    // The bound combo: its edit text and a pick through the list.
    WCHAR text[32];
    GetWindowText(GetDlgItem(dialog, 1172), text, 32);
    EXPECT_EQ(std::u16string(text), u"Provinces");
    ASSERT_TRUE(driver.TapControl(1172));
    RECT field;
    GetWindowRect(GetDlgItem(dialog, 1172), &field);
    const int itemHeight =
        static_cast<int>(SendMessage(GetDlgItem(dialog, 1172), CB_GETITEMHEIGHT, 0, 0));
    driver.Tap(POINT{field.left + 10, field.bottom + itemHeight + itemHeight / 2});
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"city Shiraz"}));

    ASSERT_TRUE(driver.TapControl(1167));
    ASSERT_TRUE(ui.Join());
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"ok 1167"}));
    EXPECT_EQ(result, 77);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(FrameworkTest, ChildDialogsTakeTheMainWindowAsParent) {
    TestDriver driver;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, u"STATIC", u"Main", WS_POPUP | WS_VISIBLE, 0, 0, 240, 320, nullptr,
                              nullptr));
    App().m_pMainWnd = &main;
    CDialog page(kPageTemplate);
    ASSERT_TRUE(page.Create(kPageTemplate));
    EXPECT_EQ(::GetParent(page.m_hWnd), main.m_hWnd);
    EXPECT_TRUE(page.IsWindowVisible());
    // The full-screen step sizes the page too, before it lays itself out; switched off, the
    // page keeps its template's size.
    CRect full;
    page.GetClientRect(&full);
    EXPECT_EQ(full.Width(), ::GetSystemMetrics(SM_CXSCREEN));
    CDialog small(kPageTemplate);
    small.m_bFullScreen = FALSE;
    ASSERT_TRUE(small.Create(kPageTemplate));
    CRect kept;
    small.GetClientRect(&kept);
    EXPECT_LT(kept.Width(), full.Width());
    EXPECT_LT(kept.Height(), full.Height());
    CString text;
    page.GetDlgItemText(10, text);
    EXPECT_EQ(text, u"Page");
    {
        // A control object that ends before its window gives the window its procedure back.
        CButton check;
        ASSERT_TRUE(check.SubclassDlgItem(11, &page));
        check.SetCheck(BST_CHECKED);
    }
    EXPECT_EQ(page.IsDlgButtonChecked(11), BST_CHECKED);
    page.SetDlgItemText(10, u"Changed");
    page.GetDlgItemText(10, text);
    EXPECT_EQ(text, u"Changed");
    App().m_pMainWnd = nullptr;
    main.DestroyWindow();
    EXPECT_EQ(page.m_hWnd, nullptr);
    CDialog missing(9999);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(FrameworkTest, MessageBoxesUseTheApplicationNameWhenGivenNoCaption) {
    int result = 0;
    UiThread ui([&] { result = AfxMessageBox(u"File Error!"); });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    HWND box = FindWindow(nullptr, u"FrameworkTest");
    ASSERT_NE(box, nullptr);
    WCHAR text[32];
    GetDlgItemText(box, kMessageBoxTextId, text, 32);
    EXPECT_EQ(std::u16string(text), u"File Error!");
    ASSERT_TRUE(driver.TapControl(IDOK));
    ASSERT_TRUE(ui.Join());
    EXPECT_EQ(result, IDOK);
}

// A dialog whose initialisation fails: it tells the user, then ends before it ever shows.
class FailingDlg : public CDialog {
  public:
    FailingDlg() : CDialog(kTemplate) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        Log("visible during init: " + std::to_string(IsWindowVisible()));
        MessageBox(u"File Not Found", u"Alert!", MB_ICONEXCLAMATION);
        EndDialog(0);
        Log("init goes on");
        return TRUE;
    }
    void OnPaint() {
        Log("painted");
        CWnd::OnPaint();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FailingDlg, CDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

TEST_F(FrameworkTest, ADialogEndedDuringItsInitialisationNeverShows) {
    INT_PTR result = -5;
    UiThread ui([&] {
        FailingDlg dlg;
        result = dlg.DoModal();
    });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    HWND box = FindWindow(nullptr, u"Alert!");
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(driver.TapControl(IDOK));
    ASSERT_TRUE(ui.Join());
    EXPECT_EQ(result, 0);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"visible during init: 0", "init goes on"}));
    EXPECT_EQ(FindWindow(nullptr, u"Framework"), nullptr);
}

TEST_F(FrameworkTest, PointFontsAndSelectObjectWrappers) {
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(80, u"MS Shell Dlg"));
    LOGFONTW lf;
    font.GetLogFont(&lf);
    EXPECT_EQ(lf.lfHeight, -11);  // 8 points at 96 dots per inch
    CClientDC dc(nullptr);
    CFont* old = dc.SelectObject(&font);
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(dc.SelectObject(old), &font);
}

}  // namespace

namespace {

TEST_F(FrameworkTest, AWindowsContextDrawsAgainAfterAnEarlierOneWasReleased) {
    TestDriver driver;
    CWnd window;
    ASSERT_TRUE(
        window.CreateEx(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 40, 40, nullptr, nullptr));
    ASSERT_TRUE(driver.WaitForIdle());
    CBrush red(0x0000FF), green(0x00FF00);
    for (CBrush* brush : {&red, &green, &red}) {
        CDC* dc = window.GetDC();
        ASSERT_NE(dc, nullptr);
        RECT all{0, 0, 40, 40};
        dc->FillRect(&all, brush);
        window.ReleaseDC(dc);
        EXPECT_EQ(driver.Pixel(20, 20), brush == &red ? 0x0000FFu : 0x00FF00u);
    }
    window.DestroyWindow();
}

}  // namespace
