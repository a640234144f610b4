// Pardel's program: its one dialog template, in place before WinMain runs.
#include "resources/Resources.h"

namespace {

const bool kResourcesRegistered = (RegisterPardelResources(nullptr), true);

}  // namespace
