// The one report of a call, style or flag that the device does not offer: once per kind, on
// standard error, as "device: WHAT is not supported; INSTEAD" (what happens in its place).
#pragma once

#include <string_view>

void ReportUnsupported(std::string_view what, std::string_view instead);
