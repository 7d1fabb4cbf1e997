// Camlet's model check: the model of the camera's DeviceInfo, read within what arrived, and a
// transport's identity text, each compared up to its first blank. The flags are one of the four
// bodies' or 0, and the family knows a model exactly when it has flags.
#include "device/curlew/CurlewIdentity.h"
#include "device/DeviceInfoParser.h"
#include "fuzz/FuzzInput.h"
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void CheckModel(std::string_view model) {
    const std::int32_t flags = ov::curlew::ModelFlagsOf(model);
    if (flags < 0 || flags > 3 || ov::curlew::IsFamilyModel(model) != (flags != 0)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ov::fuzz::FuzzInput in(data, size);
    const auto identity = in.Bytes(in.U8());
    CheckModel({reinterpret_cast<const char*>(identity.data()), identity.size()});
    const auto info = ov::device::ParseDeviceInfo(in.Rest());
    if (info) CheckModel({info->model.data(), strnlen(info->model.data(), info->model.size())});
    return 0;
}
