// Tavim's program: its resources and its one application object, which the framework's
// start-up runs.
#include "resources/Resources.h"
#include "app/TavimApp.h"

namespace {

// The templates are in place before anything of the program runs, as linked resources are.
const bool kResourcesRegistered = (RegisterTavimResources(nullptr), true);

}  // namespace

TavimApp theApp;
