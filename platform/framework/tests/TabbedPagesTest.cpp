// A main dialog holding child-dialog pages behind owner-drawn tabs at the bottom, relaying
// private messages to its pages: the arrangement the application is built on.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/framework/Afx.h"
#include "platform/win/TestDriver.h"

namespace {

constexpr UINT kMainTemplate = 600;
constexpr UINT kPageTemplates[3] = {601, 602, 603};
constexpr int kTabsId = 1000;
constexpr UINT kLanguage = 0x66;
constexpr UINT kTimeZone = 0x68;
constexpr COLORREF kTabColours[3] = {RGB(155, 155, 155), RGB(204, 204, 204), RGB(0, 102, 115)};

std::mutex g_mutex;
std::vector<std::string> g_log;

void Log(const std::string& s) {
    std::lock_guard lock(g_mutex);
    g_log.push_back(s);
}

std::vector<std::string> TakeLog() {
    std::lock_guard lock(g_mutex);
    return std::exchange(g_log, {});
}

void RegisterTemplates() {
    DialogTemplate main;
    main.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    main.cx = 156;
    main.cy = 129;
    main.caption = u"Main";
    main.fontFace = u"MS Sans Serif";
    main.pointSize = 8;
    DialogItemTemplate tabs;
    tabs.className = u"SysTabControl32";
    tabs.id = kTabsId;
    tabs.style = WS_VISIBLE | TCS_BOTTOM | TCS_OWNERDRAWFIXED | TCS_FOCUSNEVER;
    tabs.x = 7;
    tabs.y = 7;
    tabs.cx = 142;
    tabs.cy = 115;
    main.items.push_back(tabs);
    RegisterDialogTemplate(nullptr, kMainTemplate, main);
    for (UINT id : kPageTemplates) {
        DialogTemplate page;
        page.style = WS_CHILD | WS_VISIBLE | DS_SETFONT;
        page.cx = 100;
        page.cy = 100;
        page.fontFace = u"MS Shell Dlg";
        page.pointSize = 8;
        RegisterDialogTemplate(nullptr, id, page);
    }
}

class Page : public CDialog {
  public:
    explicit Page(int index) : CDialog(kPageTemplates[index]), m_index(index) {}
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        if (m_index == 0) {
            // Announced while the main dialog still makes its pages: posted, handled later.
            GetParent()->PostMessage(kLanguage, 1, 0);
        }
        return TRUE;
    }
    LRESULT OnTimeZone(WPARAM w, LPARAM) {
        Log("page " + std::to_string(m_index) + " zone " +
            std::to_string(*reinterpret_cast<double*>(w)));
        return 0;
    }
    LRESULT OnLanguage(WPARAM w, LPARAM) {
        Log("page " + std::to_string(m_index) + " language " + std::to_string(w));
        return 0;
    }
    int m_index;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Page, CDialog)
ON_MESSAGE(kTimeZone, &Page::OnTimeZone)
ON_MESSAGE(kLanguage, &Page::OnLanguage)
END_MESSAGE_MAP()

class Tabs : public CTabCtrl {
    DECLARE_DYNAMIC(Tabs)
  public:
    Tabs() {
        for (int i = 0; i < 3; ++i) {
            m_pages[i] = std::make_unique<Page>(i);
        }
    }
    std::unique_ptr<Page> m_pages[3];
    DECLARE_MESSAGE_MAP()
};

IMPLEMENT_DYNAMIC(Tabs, CTabCtrl)
BEGIN_MESSAGE_MAP(Tabs, CTabCtrl)
END_MESSAGE_MAP()

class MainDlg : public CDialog {
  public:
    MainDlg() : CDialog(kMainTemplate) {}
    Tabs m_tabs;
    bool m_ready = false;

    void DoDataExchange(CDataExchange* dx) override {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, kTabsId, m_tabs);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        MoveWindow(0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
        for (auto& page : m_tabs.m_pages) {
            page->Create(page->m_nIDTemplate, nullptr);
        }
        m_tabs.InsertItem(0, u"Sample Tab 1");
        m_tabs.InsertItem(1, u"Sample Tab 2");
        m_tabs.InsertItem(2, u"Sample Tab 3");
        ShowPage();
        m_ready = true;
        return TRUE;
    }
    void ShowPage() {
        const int s = m_tabs.GetCurSel();
        CRect r;
        m_tabs.GetClientRect(&r);
        m_tabs.AdjustRect(FALSE, &r);
        CRect w;
        m_tabs.GetWindowRect(&w);
        ScreenToClient(&w);
        r.OffsetRect(w.left, w.top);
        for (auto& page : m_tabs.m_pages) {
            page->SetWindowPos(&wndTop, r.left, r.top, r.Width(), r.Height(), SWP_HIDEWINDOW);
        }
        m_tabs.m_pages[s]->SetWindowPos(&wndTop, r.left, r.top, r.Width(), r.Height(),
                                        SWP_SHOWWINDOW);
    }
    void OnSize(UINT, int cx, int cy) {
        if (m_tabs.m_hWnd) {
            m_tabs.MoveWindow(0, 0, cx, cy);
        }
        if (m_ready) {
            ShowPage();
        }
    }
    void OnDrawItem(int, LPDRAWITEMSTRUCT item) {
        CDC* dc = CDC::FromHandle(item->hDC);
        CBrush brush(kTabColours[item->itemID]);
        dc->FillRect(&item->rcItem, &brush);
    }
    void OnSelchange(NMHDR*, LRESULT* result) {
        Log("selchange " + std::to_string(m_tabs.GetCurSel()));
        ShowPage();
        *result = 0;
    }
    LRESULT OnTimeZone(WPARAM w, LPARAM l) {
        m_tabs.m_pages[0]->SendMessage(kTimeZone, w, l);
        m_tabs.m_pages[1]->SendMessage(kTimeZone, w, l);
        return 0;
    }
    LRESULT OnLanguage(WPARAM w, LPARAM) {
        Log(std::string("relay after the initialisation: ") + (m_ready ? "yes" : "no"));
        m_tabs.m_pages[1]->SendMessage(kLanguage, w, 0);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainDlg, CDialog)
ON_WM_SIZE()
ON_WM_DRAWITEM()
ON_MESSAGE(kLanguage, &MainDlg::OnLanguage)
ON_MESSAGE(kTimeZone, &MainDlg::OnTimeZone)
ON_NOTIFY(TCN_SELCHANGE, kTabsId, &MainDlg::OnSelchange)
END_MESSAGE_MAP()

TEST(TabbedPagesTest, PagesFillTheTabsDisplayAreaAndSwitchOnATap) {
    RegisterTemplates();
    TakeLog();
    MainDlg* shown = nullptr;
    UiThread ui([&] {
        MainDlg dlg;
        shown = &dlg;
        AfxGetApp()->m_pMainWnd = &dlg;
        dlg.DoModal();
        AfxGetApp()->m_pMainWnd = nullptr;
    });
    TestDriver driver(ui.Queue());
    ASSERT_TRUE(driver.WaitForIdle());
    HWND main = FindWindow(nullptr, u"Main");
    ASSERT_NE(main, nullptr);
    // The posted language reached page 1 after all pages existed.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"relay after the initialisation: yes",
                                                   "page 1 language 1"}));
    HWND tabs = GetDlgItem(main, kTabsId);
    RECT tabsRect;
    GetWindowRect(tabs, &tabsRect);
    EXPECT_EQ(tabsRect.right - tabsRect.left, GetSystemMetrics(SM_CXSCREEN));
    // Page 0 shows, filling the area above the tabs.
    HWND pages[3];
    for (int i = 0; i < 3; ++i) {
        pages[i] = shown->m_tabs.m_pages[i]->m_hWnd;
        ASSERT_EQ(GetParent(pages[i]), main);
    }
    EXPECT_TRUE(IsWindowVisible(pages[0]));
    EXPECT_FALSE(IsWindowVisible(pages[1]));
    RECT page;
    GetWindowRect(pages[0], &page);
    RECT item;
    SendMessage(tabs, TCM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&item));
    POINT tab{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(tabs, &tab);
    EXPECT_EQ(page.bottom, tab.y - (item.bottom - item.top) / 2);
    EXPECT_EQ(driver.Pixel(tab.x, tab.y), kTabColours[2]);
    // A tap on tab 2 shows exactly page 2.
    driver.Tap(tab);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"selchange 2"}));
    EXPECT_FALSE(IsWindowVisible(pages[0]));
    EXPECT_TRUE(IsWindowVisible(pages[2]));
    // A relay reaches page 0 before page 1, from another thread too.
    double zone = 3.5;
    SendMessage(main, kTimeZone, reinterpret_cast<WPARAM>(&zone), 0);
    EXPECT_EQ(TakeLog(),
              (std::vector<std::string>{"page 0 zone 3.500000", "page 1 zone 3.500000"}));
    PostMessage(main, WM_CLOSE, 0, 0);
    ASSERT_TRUE(ui.Join());
    EXPECT_FALSE(IsWindow(main));
}

}  // namespace
