// Reports, once per kind and on standard error, a call, style or flag that the device does not
// offer; the call then goes on without it.
#pragma once

void ReportUnsupportedOnce(const char* what);
