// Template 131, the GPS and settings page.
#include <gtest/gtest.h>

#include <map>

#include "platform/win/WindowStyles.h"
#include "resources/Resources.h"
#include "resources/SettingsPageIds.h"

namespace {

TEST(SettingsPageTemplateTest, HoldsEveryControlWithTheNineRadioButtonsInOneGroup) {
    const DialogTemplate t = SettingsPageTemplate();
    EXPECT_EQ(t.style, 0x50880048u);
    EXPECT_EQ(t.cx, 314);
    EXPECT_EQ(t.cy, 283);
    EXPECT_EQ(t.fontFace, u"MS Shell Dlg");
    EXPECT_EQ(t.pointSize, 8);
    ASSERT_EQ(t.items.size(), 31u);
    std::map<int, const DialogItemTemplate*> byId;
    for (const auto& item : t.items) {
        byId[item.id] = &item;
    }
    EXPECT_EQ(byId.size(), 31u);
    EXPECT_EQ(byId[IDC_GPS_HOLD]->text, u"GPS Hold");
    EXPECT_EQ(byId[IDC_VERSION]->text, u"Version 0.6");
    EXPECT_EQ(byId[IDC_METHOD_ISNA]->text, u"Islamic Society of NorthAmerica (ISNA)");
    EXPECT_EQ(byId[IDC_METHOD_EGYPTIAN]->text, u"Egyptian General Autharity of Survey");
    EXPECT_EQ(byId[IDC_TIME_ZONE]->style & CBS_DROPDOWNLIST, CBS_DROPDOWNLIST);
    // From 1166, the last label that starts a group, to the "Time Zone" label, which starts the
    // next: every radio button of both sets lies in one group for the dialog.
    bool inGroup = false;
    int radios = 0;
    for (const auto& item : t.items) {
        if (item.style & WS_GROUP) {
            inGroup = item.id == IDC_LOCAL_TIME;
        }
        if ((item.style & BS_TYPEMASK) == BS_AUTORADIOBUTTON && item.className == u"BUTTON") {
            EXPECT_TRUE(inGroup) << item.id;
            EXPECT_FALSE(item.style & WS_GROUP) << item.id;
            ++radios;
        }
    }
    EXPECT_EQ(radios, 9);
}

}  // namespace
