// Animation clips and controllers: the same bytes are read as a clip file and as a
// controller file; a parsed clip is sampled and its events walked at extreme speeds.
#include <cstdint>
#include <string_view>

#include "platform/anim/anim_clip.h"
#include "platform/anim/controller_asset.h"
#include "platform/content/json_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> errors;
    tf::Value v;
    if (!tf::ParseJson(std::string_view(reinterpret_cast<const char*>(data), size), "f.json", v,
                       errors))
        return 0;
    auto clip = std::make_shared<tf::AnimClip>();
    if (tf::AnimClip::Parse(v, "clip.json", *clip, errors)) {
        int events = 0;
        for (float t : {0.0f, 0.5f, 1e6f})
            clip->ForEachEventBetween(t, t * 2 + 1e4f, [&](const tf::ClipEvent&) { ++events; });
        if (events > 1000000) __builtin_trap();
    }
    tf::ControllerAsset controller;
    tf::ControllerAsset::ClipLoader loader = [clip](const std::string&, int,
                                                    std::vector<std::string>&) {
        return std::shared_ptr<const tf::AnimClip>(clip);
    };
    tf::ControllerAsset::Parse(v, "controller.json", controller, loader, errors);
    return 0;
}
