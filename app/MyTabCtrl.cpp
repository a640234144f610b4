#include "app/MyTabCtrl.h"

#include <memory>
#include <vector>

#include "pages/calendar/MyDlg1.h"
#include "pages/prayer/MyDlg2.h"
#include "pages/settings/MyDlg3.h"
#include "resources/ResourceIds.h"

IMPLEMENT_DYNAMIC(MyTabCtrl, CTabCtrl)

BEGIN_MESSAGE_MAP(MyTabCtrl, CTabCtrl)
END_MESSAGE_MAP()

namespace {

// The page objects are never deleted: they stay with this list, which lives as long as the
// process and is never destroyed, so no page object ends after the window layer has.
template <typename Page>
CDialog* KeepPage() {
    static auto* pages = new std::vector<std::unique_ptr<Page>>();
    pages->push_back(std::make_unique<Page>(nullptr));
    return pages->back().get();
}

}  // namespace

MyTabCtrl::MyTabCtrl()
    : m_pageIds{IDD_CALENDAR_PAGE, IDD_PRAYER_PAGE, IDD_SETTINGS_PAGE},
      m_pages{KeepPage<MyDlg1>(), KeepPage<MyDlg2>(), KeepPage<MyDlg3>()} {}

MyTabCtrl::~MyTabCtrl() = default;

void MyTabCtrl::CreatePages() {
    for (int i = 0; i < kPageCount; ++i) {
        m_pages[i]->Create(static_cast<UINT>(m_pageIds[i]));
    }
}
