// Reading sound recipes from JSON. Every field is checked against its range; the first fault
// is returned with the path of the field, and fields the format does not know are faults too,
// so a misspelt name cannot pass unnoticed.
#include "platform/audio/ClipRecipe.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

#include "platform/audio/Murmur.h"
#include "platform/audio/SynthKit.h"

namespace lk {
namespace {

// Bounds each time field on its own and then the finished clip: fields that pass singly can still
// add up to more, so ReadRecipe checks the total again.
constexpr float kMaxSeconds = 120.0f;

// Carries the first fault out of however many nested readers are open. ParseClipRecipe catches it
// and returns the error inside, so it does not leave this file.
struct Fault {
    RecipeError error;
};

// Reads the fields of one JSON object, remembering which were read so the rest can be refused.
class ObjectReader {
public:
    // Keeps a reference to the object, not a copy, so the JSON must outlive the reader.
    ObjectReader(const nlohmann::json& object, std::string path)
        : object_(object), path_(std::move(path)) {
        if (!object_.is_object()) Fail(path_, "must be an object");
    }

    // The root reader has an empty path, so its fields are named bare ("gain"). A reader at
    // "layers[2]" yields "layers[2].volume".
    std::string FieldPath(std::string_view name) const {
        return path_.empty() ? std::string(name) : path_ + "." + std::string(name);
    }

    // Does not count as reading: a field that is only tested here is still refused by
    // RefuseUnknown.
    bool Has(std::string_view name) const { return object_.contains(name); }

    // Returns null only when the field is absent. A field written as JSON null is found and then
    // fails its type check, so it cannot stand for "use the default".
    const nlohmann::json* Get(std::string_view name) {
        auto it = object_.find(name);
        if (it == object_.end()) return nullptr;
        read_.insert(std::string(name));
        return &*it;
    }

    // The fallback is not checked against the range. Callers use this to tell "not given" from any
    // value that can be written: "length" falls back to 0 although its range starts above 0.
    float Number(std::string_view name, float fallback, float min, float max) {
        const nlohmann::json* value = Get(name);
        if (!value) return fallback;
        return CheckNumber(*value, FieldPath(name), min, max);
    }

    std::string Text(std::string_view name, std::string fallback) {
        const nlohmann::json* value = Get(name);
        if (!value) return fallback;
        if (!value->is_string()) Fail(FieldPath(name), "must be a string");
        return value->get<std::string>();
    }

    // One of the names of an enumeration (LK_ENUM_NAMES in ClipRecipe.h).
    template <typename Enum>
    Enum Choice(std::string_view name, Enum fallback) {
        const nlohmann::json* value = Get(name);
        if (!value) return fallback;
        if (value->is_string()) {
            if (auto choice = EnumFromName<Enum>(value->get<std::string>())) return *choice;
        }
        // Reached by a value that is not a string as well as by an unknown name. The list comes
        // from the registered names, so new enumerators appear in the message once they are named.
        std::string list;
        for (const auto& [label, number] : EnumNames<Enum>().values)
            list += (list.empty() ? "" : ", ") + label;
        Fail(FieldPath(name), "must be one of " + list);
    }

    // Called once everything known has been read.
    void RefuseUnknown() const {
        // Relies on Get having recorded each field that applies. A field belonging to another kind
        // of layer, such as "wave" on noise, was never read and is refused here too. "comment" is
        // let through in every object.
        for (const auto& [key, value] : object_.items()) {
            if (key != "comment" && !read_.contains(key)) Fail(FieldPath(key), "unknown field");
        }
    }

    static float CheckNumber(const nlohmann::json& value, const std::string& path, float min,
                             float max) {
        if (!value.is_number()) Fail(path, "must be a number");
        double number = value.get<double>();
        // Written as a negated test so that NaN, for which both comparisons are false, is refused
        // as well.
        if (!(number >= min && number <= max)) {
            Fail(path, "must be between " + Format(min) + " and " + Format(max));
        }
        return static_cast<float>(number);
    }

    // Never returns, so callers may use a value straight after the check that guards it, and
    // Choice can end without a return.
    [[noreturn]] static void Fail(std::string path, std::string message) {
        throw Fault{RecipeError{std::move(path), std::move(message)}};
    }

private:
    static std::string Format(float number) {
        std::string text = std::to_string(number);
        // Six decimals are trimmed: "0.250000" becomes "0.25", and "120.000000" becomes "120." and
        // then "120". The point stops the trimming, so the zero of 120 survives.
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.') text.pop_back();
        return text;
    }

    const nlohmann::json& object_;
    std::string path_;
    std::set<std::string, std::less<>> read_;
};

// Asking the parent for the object marks it as read there; the fields inside are checked by a
// reader of their own. The other nested readers below work the same way, and an absent object
// leaves the defaults.
Envelope ReadEnvelope(ObjectReader& parent) {
    Envelope envelope;
    const nlohmann::json* json = parent.Get("envelope");
    if (!json) return envelope;
    ObjectReader reader(*json, parent.FieldPath("envelope"));
    envelope.attack = reader.Number("attack", envelope.attack, 0, kMaxSeconds);
    envelope.decay = reader.Number("decay", envelope.decay, 0, kMaxSeconds);
    envelope.sustain = reader.Number("sustain", envelope.sustain, 0, 1);
    envelope.release = reader.Number("release", envelope.release, 0, kMaxSeconds);
    reader.RefuseUnknown();
    return envelope;
}

// The depth limit comes from the caller because the unit differs: up to 12 semitones for vibrato,
// up to 1 for tremolo. A depth given without a rate has no effect, since rate 0 means off.
Modulation ReadModulation(ObjectReader& parent, std::string_view name, float maxDepth) {
    Modulation modulation;
    const nlohmann::json* json = parent.Get(name);
    if (!json) return modulation;
    ObjectReader reader(*json, parent.FieldPath(name));
    modulation.rate = reader.Number("rate", 0, 0, 200);
    modulation.depth = reader.Number("depth", 0, 0, maxDepth);
    reader.RefuseUnknown();
    return modulation;
}

Filter ReadFilter(ObjectReader& parent, int sampleRate) {
    Filter filter;
    const nlohmann::json* json = parent.Get("filter");
    if (!json) return filter;
    ObjectReader reader(*json, parent.FieldPath("filter"));
    const float nyquist = sampleRate / 2.0f;
    // With the type required, the None fallback on the next line is never used: None only results
    // from leaving the whole filter out.
    if (!reader.Has("type")) ObjectReader::Fail(reader.FieldPath("type"), "is required");
    filter.kind = reader.Choice("type", FilterKind::None);
    filter.frequency = reader.Number("frequency", filter.frequency, 10, nyquist);
    // The fallback of 0 lies below the allowed range, so it can only mean that no sweep was given.
    filter.frequencyEnd = reader.Number("frequencyEnd", 0, 10, nyquist);
    filter.resonance = reader.Number("resonance", filter.resonance, 0.1f, 30);
    reader.RefuseUnknown();
    return filter;
}

Repeat ReadRepeat(ObjectReader& parent) {
    Repeat repeat;
    const nlohmann::json* json = parent.Get("repeat");
    if (!json) return repeat;
    ObjectReader reader(*json, parent.FieldPath("repeat"));
    // A fraction is dropped, so 2.9 plays twice. The minimum of 1 ensures that at least one pass
    // is rendered.
    repeat.count = static_cast<int>(reader.Number("count", 1, 1, 256));
    repeat.interval = reader.Number("interval", 0, 0, kMaxSeconds);
    repeat.volumeStep = reader.Number("volumeStep", 1, 0, 4);
    repeat.pitchStep = reader.Number("pitchStep", 1, 0.25f, 4);
    reader.RefuseUnknown();
    return repeat;
}

// A tone takes "frequency" and a chord "frequencies"; the wrong one for the kind stays unread and
// is refused later. The result is never empty and holds no value below 1 Hz, which the division in
// ReadLayer and the voice scaling in RenderOscillators depend on.
std::vector<float> ReadFrequencies(ObjectReader& reader, LayerKind kind, float nyquist) {
    if (kind == LayerKind::Tone) {
        if (!reader.Has("frequency"))
            ObjectReader::Fail(reader.FieldPath("frequency"), "is required");
        return {reader.Number("frequency", 0, 1, nyquist)};
    }
    const nlohmann::json* list = reader.Get("frequencies");
    std::string path = reader.FieldPath("frequencies");
    if (!list) ObjectReader::Fail(path, "is required");
    if (!list->is_array() || list->empty()) ObjectReader::Fail(path, "must be a non-empty array");
    std::vector<float> frequencies;
    for (std::size_t i = 0; i < list->size(); ++i) {
        frequencies.push_back(ObjectReader::CheckNumber(
            (*list)[i], path + "[" + std::to_string(i) + "]", 1, nyquist));
    }
    return frequencies;
}

RecipeLayer ReadLayer(const nlohmann::json& json, const std::string& path, int sampleRate,
                      std::uint32_t defaultSeed) {
    ObjectReader reader(json, path);
    RecipeLayer layer;
    if (!reader.Has("type")) ObjectReader::Fail(reader.FieldPath("type"), "is required");
    layer.kind = reader.Choice("type", LayerKind::Tone);
    const float nyquist = sampleRate / 2.0f;

    layer.start = reader.Number("start", 0, 0, kMaxSeconds);
    // Only a murmur may omit its duration, because it can be worked out from the text. Until then
    // 0 marks it as not given.
    if (layer.kind != LayerKind::Murmur && !reader.Has("duration")) {
        ObjectReader::Fail(reader.FieldPath("duration"), "is required");
    }
    layer.duration = reader.Number("duration", 0, 0.001f, kMaxSeconds);
    layer.volume = reader.Number("volume", 1, 0, 4);
    layer.envelope = ReadEnvelope(reader);
    layer.tremolo = ReadModulation(reader, "tremolo", 1);
    layer.filter = ReadFilter(reader, sampleRate);
    layer.repeat = ReadRepeat(reader);
    layer.drive = reader.Number("drive", 0, 0, 50);
    // The fraction is dropped, and a written 0 counts as not given, so it also gets the default
    // seed.
    layer.seed = static_cast<std::uint32_t>(reader.Number("seed", 0, 0, 1e9f));
    if (layer.seed == 0) layer.seed = defaultSeed;

    switch (layer.kind) {
        case LayerKind::Tone:
        case LayerKind::Chord:
            layer.wave = reader.Choice("wave", Waveform::Sine);
            layer.frequencies = ReadFrequencies(reader, layer.kind, nyquist);
            if (layer.kind == LayerKind::Tone && reader.Has("frequencyEnd")) {
                // Stored as a ratio, so the frequencies must be read first: 440 gliding to 880
                // gives 2. A chord has no single end frequency and takes the ratio directly as
                // "glide".
                layer.glide = reader.Number("frequencyEnd", 0, 1, nyquist) / layer.frequencies[0];
            }
            if (layer.kind == LayerKind::Chord) layer.glide = reader.Number("glide", 1, 0.01f, 100);
            layer.vibrato = ReadModulation(reader, "vibrato", 12);
            break;
        case LayerKind::Noise:
            layer.colour = reader.Choice("colour", NoiseColour::White);
            break;
        case LayerKind::Murmur:
            layer.text = reader.Text("text", "");
            // Bytes from 0x80 up count as letters, so text in other scripts passes as UTF-8.
            // Missing text is empty and fails here, which makes the field required; "123" fails
            // too.
            if (std::none_of(layer.text.begin(), layer.text.end(),
                             [](unsigned char c) { return std::isalpha(c) || c >= 0x80; })) {
                ObjectReader::Fail(reader.FieldPath("text"), "must hold some words");
            }
            layer.pitch = reader.Number("pitch", layer.pitch, 40, 400);
            layer.syllableRate = reader.Number("syllableRate", layer.syllableRate, 0.5f, 12);
            // Needs the text, rate and seed settled above. AddLayerPass plans its first pass from
            // the same three values, so this length fits what is rendered.
            if (layer.duration == 0.0f) {
                layer.duration =
                    synth::PlanMurmur(layer.text, layer.syllableRate, layer.seed).length;
            }
            break;
    }
    reader.RefuseUnknown();
    return layer;
}

ClipRecipe ReadRecipe(const nlohmann::json& document, std::string_view defaultName) {
    ObjectReader reader(document, "");
    ClipRecipe recipe;
    // The name comes first because the layers' default seeds are made from it, and the sample rate
    // precedes the layers because it limits their frequencies.
    recipe.name = reader.Text("name", std::string(defaultName));
    if (recipe.name.empty()) ObjectReader::Fail("name", "must not be empty");
    const nlohmann::json* rate = reader.Get("sampleRate");
    if (rate) {
        // JSON numbers compare by value, so 22050.0 is accepted, while the string "22050" is not.
        if (*rate != 22050 && *rate != 44100)
            ObjectReader::Fail("sampleRate", "must be 22050 or 44100");
        recipe.sampleRate = rate->get<int>();
    }
    recipe.length = reader.Number("length", 0, 0.001f, kMaxSeconds);
    recipe.gain = reader.Number("gain", 1, 0, 16);
    recipe.peak = reader.Number("peak", 0, 0.01f, 1);
    recipe.loopCrossfade = reader.Number("loopCrossfade", 0, 0.001f, kMaxSeconds);

    const nlohmann::json* layers = reader.Get("layers");
    if (!layers) ObjectReader::Fail("layers", "is required");
    if (!layers->is_array() || layers->empty())
        ObjectReader::Fail("layers", "must be a non-empty array");
    // Adding the index gives layers of one recipe different noise. Renaming the clip or reordering
    // its layers therefore changes the sound of those without a seed of their own.
    const std::uint32_t nameSeed = synth::HashText(recipe.name);
    for (std::size_t i = 0; i < layers->size(); ++i) {
        recipe.layers.push_back(ReadLayer((*layers)[i], "layers[" + std::to_string(i) + "]",
                                          recipe.sampleRate,
                                          nameSeed + static_cast<std::uint32_t>(i)));
    }
    reader.RefuseUnknown();

    // Has to wait for the layers, whose ends may set the length. A start of 100 with a duration of
    // 30 passes field by field but lasts 130 seconds.
    float length = RecipeLength(recipe);
    if (length > kMaxSeconds) ObjectReader::Fail("length", "the clip would last over 120 s");
    // FoldLoop needs the folded tail to fit inside the clip. When the length comes from the layers
    // the fold is already taken off: layers ending at 3 seconds with a crossfade of 1 leave 2,
    // which just passes.
    if (recipe.loopCrossfade > 0.0f && recipe.loopCrossfade * 2.0f > length) {
        ObjectReader::Fail("loopCrossfade", "must be at most half the clip's length");
    }
    return recipe;
}

}  // namespace

std::variant<ClipRecipe, RecipeError> ParseClipRecipe(const nlohmann::json& document,
                                                      std::string_view defaultName) {
    // Only a Fault becomes a RecipeError; other exceptions, such as running out of memory, pass on
    // to the caller.
    try {
        return ReadRecipe(document, defaultName);
    } catch (const Fault& fault) {
        return fault.error;
    }
}

float RecipeLength(const ClipRecipe& recipe) {
    // A set length wins even when layers run past it.
    if (recipe.length > 0.0f) return recipe.length;
    float end = 0.0f;
    for (const RecipeLayer& layer : recipe.layers) {
        // The last pass starts count - 1 intervals after the first. A start of 0.5, three passes
        // 0.2 apart and a duration of 0.3 end at 1.2 seconds.
        end = std::max(
            end, layer.start + (layer.repeat.count - 1) * layer.repeat.interval + layer.duration);
    }
    return std::max(0.0f, end - recipe.loopCrossfade);  // the tail past the loop is folded in
}

}  // namespace lk
