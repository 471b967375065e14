// The input bytes are written to a file, which is then read as each of the project's settings
// files: the named layers (settings/layers.json), the service settings (settings/services.json)
// with their local ad settings, the player's own settings (settings.json in the config folder)
// and a sound recipe (sounds/**/*.json), which is synthesised when it parses. None of that may
// crash, hang or leak, whatever the bytes, and a synthesised clip holds only finite samples
// within [-1, 1].
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <variant>

#include "FuzzSupport.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/io/PlayerSettings.h"
#include "platform/io/ProjectSettings.h"
#include "platform/scene/Layers.h"
#include "platform/services/LocalAds.h"
#include "platform/services/Settings.h"

namespace {

// A recipe may rightly ask for two minutes of 44.1 kHz sound made of 256 repeats of a chord:
// minutes of work under the sanitizers. Recipes whose rough cost (samples rendered times the
// voices per sample) passes this are parsed but not synthesised.
constexpr double kMaxSynthesisWork = 4e6;

double SynthesisWork(const lk::ClipRecipe& recipe) {
    const double clipSeconds = lk::RecipeLength(recipe) + recipe.loopCrossfade;
    double work = clipSeconds * recipe.sampleRate;  // the mix, the fold and the levelling
    for (const lk::RecipeLayer& layer : recipe.layers) {
        const double voices = std::max<std::size_t>(layer.frequencies.size(), 1);
        work += layer.repeat.count * std::min<double>(layer.duration, clipSeconds) *
                recipe.sampleRate * voices;
    }
    return work;
}

void ReadAsRecipe(const std::filesystem::path& file) {
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded()) return;
    auto parsed = lk::ParseClipRecipe(document, "fuzz");
    const auto* recipe = std::get_if<lk::ClipRecipe>(&parsed);
    if (!recipe || SynthesisWork(*recipe) > kMaxSynthesisWork) return;
    const lk::AudioClip clip = lk::SynthesiseClip(*recipe);
    for (float sample : clip.samples())
        if (!std::isfinite(sample) || std::abs(sample) > 1.f) std::abort();
}

// Service settings add to what earlier loads left; the keys this input set are cleared again
// (to null: there is no removal) so a long run does not keep every value it ever read.
void ReadAsServiceSettings(const std::filesystem::path& file) {
    if (!lk::Settings::Load(file)) return;
    lk::Settings::GetBool("marketing");
    lk::Settings::GetString("storeUrl");
    lk::AdConfig::FromJson(lk::Settings::Get("localAds"));
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_object())
        for (auto it = document.begin(); it != document.end(); ++it)
            if (it.key().rfind("//", 0) != 0) lk::Settings::Set(it.key(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lk::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path file = lk::fuzz::WriteInput(data, size, "settings.json");
    lk::LoadLayerSettings(file);
    lk::Layers::ResetToBuiltIn();
    ReadAsServiceSettings(file);
    lk::PlayerSettings::Load(file);  // clamps what it reads; saving is never asked for here
    ReadAsRecipe(file);
    return 0;
}
