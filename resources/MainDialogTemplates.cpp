#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "resources/TemplateItems.h"

namespace {

DialogTemplate MainFrame(int width) {
    DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | DS_SETFONT;
    t.exStyle = WS_EX_CAPTIONOKBTN;
    t.cx = width;
    t.cy = 129;
    t.caption = u"Tavim";
    t.fontFace = u"MS Sans Serif";
    t.pointSize = 8;
    return t;
}

}  // namespace

DialogTemplate MainDialogTemplate() {
    DialogTemplate t = MainFrame(156);
    t.items.push_back(
        TemplateItem(u"SysTabControl32", IDC_TAB1, u"",
                     WS_VISIBLE | WS_TABSTOP | TCS_BOTTOM | TCS_OWNERDRAWFIXED | TCS_FOCUSNEVER, 7,
                     7, 142, 115));
    return t;
}

DialogTemplate MainDialogWideTemplate() {
    DialogTemplate t = MainFrame(210);
    t.items.push_back(TemplateItem(u"STATIC", IDC_STATIC_TODO, u"TODO: Place dialog controls here.",
                                   WS_VISIBLE | SS_CENTER, 57, 49, 112, 23));
    return t;
}
