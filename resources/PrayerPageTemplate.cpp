#include "resources/Resources.h"
#include "resources/TemplateItems.h"

DialogTemplate PrayerPageTemplate() {
    return PageTemplate();
}
