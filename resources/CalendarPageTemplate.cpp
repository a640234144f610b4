#include "resources/Resources.h"
#include "resources/TemplateItems.h"

DialogTemplate CalendarPageTemplate() {
    return PageTemplate();
}
