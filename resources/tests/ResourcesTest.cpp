#include <gtest/gtest.h>

#include <map>

#include "platform/base/LastError.h"
#include "platform/win/ResourceApi.h"
#include "platform/win/Win.h"
#include "resources/AppIcon.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"

namespace {

TEST(ResourcesTest, EachProgramFindsItsTemplatesByNumber) {
    RegisterPardelResources(nullptr);
    RegisterTavimResources(nullptr);
    for (UINT id : {IDD_BACKDROP, IDD_TAVIM_DIALOG, IDD_TAVIM_DIALOG_WIDE, IDD_CALENDAR_PAGE,
                    IDD_PRAYER_PAGE, IDD_SETTINGS_PAGE}) {
        SCOPED_TRACE(id);
        HRSRC found =
            FindResource(nullptr, reinterpret_cast<LPCWSTR>(std::uintptr_t{id}), RT_DIALOG);
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(LoadResource(nullptr, found), FindDialogTemplate(nullptr, id));
    }
    EXPECT_EQ(FindResource(nullptr, reinterpret_cast<LPCWSTR>(std::uintptr_t{100}), RT_DIALOG),
              nullptr);
    EXPECT_EQ(GetLastError(), 1814u);
}

TEST(ResourcesTest, CalendarPageTemplateHoldsEveryControlOfThePage) {
    const DialogTemplate page = CalendarPageTemplate();
    EXPECT_TRUE(page.style & WS_CHILD);
    EXPECT_TRUE(page.style & WS_VISIBLE);
    std::map<int, const DialogItemTemplate*> items;
    for (const auto& item : page.items) {
        EXPECT_TRUE(items.emplace(item.id, &item).second) << "two items " << item.id;
    }
    EXPECT_EQ(items.size(), 148u + 19u + 5u);
    const auto expect = [&](int id, std::u16string_view cls, DWORD type, DWORD mask,
                            std::u16string_view text) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(items.contains(id));
        const DialogItemTemplate& item = *items[id];
        EXPECT_EQ(item.className, cls);
        EXPECT_EQ(item.style & mask, type);
        EXPECT_EQ(item.text, text);
        EXPECT_TRUE(item.style & WS_VISIBLE);
    };
    for (int id = 1002; id <= 1149; ++id) {
        expect(id, u"STATIC", SS_LEFT, SS_TYPEMASK, u"Static");
    }
    for (int id : {1150, 1170, 1171, 1172, 1173, 1174, 1175, 1177, 1178, 1179, 1180, 1181, 1184,
                   1185, 1186}) {
        expect(id, u"STATIC", SS_CENTER, SS_TYPEMASK, u"Static");
    }
    expect(1151, u"COMBOBOX", CBS_DROPDOWNLIST, 0x3, u"");
    expect(1152, u"COMBOBOX", CBS_DROPDOWNLIST, 0x3, u"");
    expect(1154, u"BUTTON", BS_AUTOCHECKBOX, BS_TYPEMASK, u"Farsi");
    expect(1167, u"BUTTON", BS_PUSHBUTTON, BS_TYPEMASK, u"EXIT");
    expect(1201, u"BUTTON", BS_PUSHBUTTON, BS_TYPEMASK, u"TODAY");
    expect(1182, u"BUTTON", BS_GROUPBOX, BS_TYPEMASK, u"Click to Hide/Show cells");
    expect(1183, u"STATIC", SS_CENTER, SS_TYPEMASK, u"Christian");
    expect(1187, u"STATIC", SS_CENTER, SS_TYPEMASK, u"Solar Hejira");
    expect(1188, u"STATIC", SS_CENTER, SS_TYPEMASK, u"Lunar Hejira");
}

TEST(ResourcesTest, MainDialogHoldsTheOwnerDrawnTabsAtTheBottom) {
    const DialogTemplate main = MainDialogTemplate();
    EXPECT_EQ(main.caption, u"Tavim");
    EXPECT_EQ(main.cx, 156);
    EXPECT_EQ(main.cy, 129);
    EXPECT_EQ(main.fontFace, u"MS Sans Serif");
    EXPECT_TRUE(main.style & WS_VISIBLE);
    EXPECT_TRUE(main.exStyle & WS_EX_CAPTIONOKBTN);
    ASSERT_EQ(main.items.size(), 1u);
    const DialogItemTemplate& tabs = main.items[0];
    EXPECT_EQ(tabs.className, u"SysTabControl32");
    EXPECT_EQ(tabs.id, IDC_TAB1);
    EXPECT_EQ(tabs.style & (TCS_BOTTOM | TCS_OWNERDRAWFIXED | TCS_FOCUSNEVER),
              TCS_BOTTOM | TCS_OWNERDRAWFIXED | TCS_FOCUSNEVER);
    EXPECT_EQ((CRect{tabs.x, tabs.y, tabs.cx, tabs.cy}), (CRect{7, 7, 142, 115}));

    const DialogTemplate wide = MainDialogWideTemplate();
    EXPECT_EQ(wide.cx, 210);
    ASSERT_EQ(wide.items.size(), 1u);
    EXPECT_EQ(wide.items[0].id, IDC_STATIC_TODO);
    EXPECT_EQ(wide.items[0].text, u"TODO: Place dialog controls here.");

    for (const DialogTemplate& page :
         {CalendarPageTemplate(), PrayerPageTemplate(), SettingsPageTemplate()}) {
        EXPECT_EQ(page.style & (WS_CHILD | WS_VISIBLE), WS_CHILD | WS_VISIBLE);
    }
}

TEST(ResourcesTest, BackdropTemplateHasItsTwoButtons) {
    const DialogTemplate t = BackdropTemplate();
    EXPECT_EQ(t.caption, u"Dialog");
    EXPECT_EQ((CSize{t.cx, t.cy}), (CSize{316, 183}));
    EXPECT_EQ(t.fontFace, u"MS Shell Dlg");
    EXPECT_EQ(t.style & (WS_POPUP | WS_CAPTION | WS_SYSMENU), WS_POPUP | WS_CAPTION | WS_SYSMENU);
    ASSERT_EQ(t.items.size(), 2u);
    EXPECT_EQ(t.items[0].id, IDOK);
    EXPECT_EQ(t.items[0].style & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ((CRect{t.items[0].x, t.items[0].y, t.items[0].cx, t.items[0].cy}),
              (CRect{205, 162, 50, 14}));
    EXPECT_EQ(t.items[1].id, IDCANCEL);
    EXPECT_EQ((CRect{t.items[1].x, t.items[1].y, t.items[1].cx, t.items[1].cy}),
              (CRect{259, 162, 50, 14}));
}

TEST(ResourcesTest, ApplicationIconIsSixteenSquarePixels) {
    const IconImage icon = LoadAppIcon(IDR_MAINFRAME);
    EXPECT_EQ(icon.width, 16);
    EXPECT_EQ(icon.height, 16);
    EXPECT_EQ(icon.pixels[0], IconImage::kTransparent);
    EXPECT_EQ(icon.pixels[3 * 16 + 5], RGB(0, 102, 115));
    EXPECT_EQ(LoadAppIcon(129).width, 0);
}

}  // namespace
