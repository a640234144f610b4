#include "platform/win/Messages.h"
#include "resources/ResourceIds.h"
#include "resources/Resources.h"
#include "resources/TemplateItems.h"

DialogTemplate BackdropTemplate() {
    DialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    t.cx = 316;
    t.cy = 183;
    t.caption = u"Dialog";
    t.fontFace = u"MS Shell Dlg";
    t.pointSize = 8;
    t.items.push_back(TemplateItem(u"BUTTON", IDOK, u"OK",
                                   WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 205, 162, 50, 14));
    t.items.push_back(TemplateItem(u"BUTTON", IDCANCEL, u"Cancel",
                                   WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 259, 162, 50, 14));
    return t;
}
