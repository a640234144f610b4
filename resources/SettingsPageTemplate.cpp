#include "resources/Resources.h"
#include "resources/TemplateItems.h"

DialogTemplate SettingsPageTemplate() {
    return PageTemplate();
}
