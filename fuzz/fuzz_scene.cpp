// The scene builder with templates and overrides: the input is a template file and a scene
// file, split at the first line "---". Components of every field kind, references and lists
// of references included.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "platform/content/content_library.h"
#include "platform/content/scene_manager.h"
#include "platform/core/log.h"
#include "platform/core/project_settings.h"
#include "platform/core/reflect.h"

namespace {

// One field of each kind the builder has to fill, so fuzzed text can reach number, enum, string,
// vector, list and reference handling through a single component. `peer` points at the struct's
// own type, which lets input describe gadgets that refer to themselves or to one another. Range
// follows `radius` in the chain and belongs to that field.
struct Gadget : tf::Behaviour {
    enum class Mode { off, on };
    int count = 0;
    float radius = 1;
    Mode mode = Mode::off;
    std::string label;
    tf::Vec3 offset{0};
    tf::Quat turn{};
    tf::Color tint{};
    tf::LayerMask mask{};
    std::vector<float> weights;
    tf::Ref<tf::Transform> target;
    tf::Ref<Gadget> peer;
    std::vector<tf::Ref<tf::Transform>> targets;
    static void Describe(tf::TypeInfo<Gadget>& t) {
        t.Field("count", &Gadget::count)
            .Field("radius", &Gadget::radius)
            .Range(0, 100)
            .Field("mode", &Gadget::mode)
            .Field("label", &Gadget::label)
            .Field("offset", &Gadget::offset)
            .Field("turn", &Gadget::turn)
            .Field("tint", &Gadget::tint)
            .Field("mask", &Gadget::mask)
            .Field("weights", &Gadget::weights)
            .Field("target", &Gadget::target)
            .Field("peer", &Gadget::peer)
            .Field("targets", &Gadget::targets);
    }
};

// Set once at start-up and read by each run; the process id in it keeps parallel fuzzer processes
// out of each other's files.
std::string g_root;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    g_root = (std::filesystem::temp_directory_path() /
              ("tenfold-fuzz-scene-" + std::to_string(::getpid())))
                 .string();
    // An ofstream does not create missing folders, so both must exist before the first write below
    // and before the per-run writes.
    std::filesystem::create_directories(g_root + "/templates");
    std::filesystem::create_directories(g_root + "/scenes");
    std::ofstream(g_root + "/project.json")
        << R"({"tags": ["Player"], "scenes": ["Level"], "layers": {"8": "Player"}})";
    tf::RegisterType<Gadget>("Gadget");
    // The root comes before the settings load, which is given no path of its own, and project.json
    // has to be on disk by then.
    tf::ContentLibrary::Get().SetRoot(g_root);
    std::vector<std::string> errors;
    tf::ContentLibrary::Get().LoadProjectSettings(errors);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tf::SetLogToStderr(false);  // damaged input is logged by design; the fuzzer needs no copy
    std::string_view all(reinterpret_cast<const char*>(data), size);
    // The separator needs a newline on both sides and is five characters long. For "A\n---\nB"
    // `cut` is 1, the template is "A" and the scene starts at 6 with "B". Without a separator the
    // whole input is the scene and the template file is written empty.
    auto cut = all.find("\n---\n");
    std::string_view templ =
        cut == std::string_view::npos ? std::string_view() : all.substr(0, cut);
    std::string_view scene = cut == std::string_view::npos ? all : all.substr(cut + 5);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the build reads them.
    std::ofstream(g_root + "/templates/T.json", std::ios::binary) << templ;
    std::ofstream(g_root + "/scenes/Level.json", std::ios::binary) << scene;
    // The two paths stay the same while their bytes change on each run, so content held from the
    // previous input would be stale and make a crash hard to reproduce.
    tf::ContentLibrary::Get().Clear();
    std::vector<std::string> errors;
    auto built = tf::SceneManager::BuildFromFile(g_root + "/scenes/Level.json", "Level", errors);
    return 0;
}
