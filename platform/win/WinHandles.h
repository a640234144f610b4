// The module instance handle, shared with the device layer.
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;
