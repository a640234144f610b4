#include "resources/Resources.h"

#include "resources/PrayerPageIds.h"
#include "resources/ResourceIds.h"

void RegisterPardelResources(HINSTANCE instance) {
    RegisterDialogTemplate(instance, IDD_BACKDROP, BackdropTemplate());
}

void RegisterTavimResources(HINSTANCE instance) {
    RegisterDialogTemplate(instance, IDD_TAVIM_DIALOG, MainDialogTemplate());
    RegisterDialogTemplate(instance, IDD_TAVIM_DIALOG_WIDE, MainDialogWideTemplate());
    RegisterDialogTemplate(instance, IDD_CALENDAR_PAGE, CalendarPageTemplate());
    RegisterDialogTemplate(instance, IDD_PRAYER_PAGE, PrayerPageTemplate());
    RegisterDialogTemplate(instance, IDD_SETTINGS_PAGE, SettingsPageTemplate());
    RegisterDialogTemplate(instance, IDD_PLACE_CHOOSER, PlaceChooserTemplate());
}
