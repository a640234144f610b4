// The resources of the two programs, as the device's resource table holds them. Each program
// registers its own set once at start-up, before its first dialog.
#pragma once

#include "platform/win/DialogTemplate.h"

// Templates 101.
void RegisterPardelResources(HINSTANCE instance);
// Templates 102, 103, the pages 129, 130, 131 and the place chooser 132.
void RegisterTavimResources(HINSTANCE instance);

// The templates one by one (each page's template is its own, so a page's controls live beside
// the others' without touching them).
DialogTemplate BackdropTemplate();
DialogTemplate MainDialogTemplate();
DialogTemplate MainDialogWideTemplate();
DialogTemplate CalendarPageTemplate();
DialogTemplate PrayerPageTemplate();
DialogTemplate SettingsPageTemplate();
DialogTemplate PlaceChooserTemplate();
