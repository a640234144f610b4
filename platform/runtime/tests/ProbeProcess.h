// Starts the test's device program, in one of its modes, as a real process on the test's device.
#pragma once

#include "platform/runtime/testing/DeviceProgram.h"

namespace tavim::testing {

class ProbeProcess : public DeviceProgram {
  public:
    ProbeProcess(const std::string& mode, const std::map<std::string, std::string>& variables,
                 const std::filesystem::path& errors = {})
        : DeviceProgram(DEVICE_PROBE, variables, {mode}, errors) {}
};

}  // namespace tavim::testing
