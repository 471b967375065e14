#pragma once
// Sound recipes: the small JSON descriptions in resources/sounds/ from which every clip is
// synthesised at start-up (docs/audio.md describes the format). A recipe is a list of layers
// (tones, chords, noise, a speech-like murmur) placed in time, each with its own envelope,
// filter, modulation and repeats, summed into one mono clip.
//
// ParseClipRecipe checks everything it reads and names the first faulty field; SynthesiseClip
// turns a parsed recipe into samples and cannot fail.
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/scene/Enum.h"

namespace lk {

enum class Waveform { Sine, Square, Triangle, Saw };
enum class NoiseColour { White, Pink, Brown };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };
enum class LayerKind { Tone, Chord, Noise, Murmur };

// Attack, decay and release in seconds, sustain a level in [0, 1]. The release ends with the
// layer, so it is taken from the layer's duration rather than added to it.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;
};

// A sine wobble: vibrato depth in semitones, tremolo depth as a fraction of the level.
struct Modulation {
    float rate = 0.0f;  // Hz; 0 means off
    float depth = 0.0f;
};

struct Filter {
    FilterKind kind = FilterKind::None;
    float frequency = 1000.0f;  // cutoff or centre, Hz
    float frequencyEnd = 0.0f;  // swept to over the layer (exponentially); 0 means no sweep
    float resonance = 0.707f;   // Q
};

// The layer played `count` times, `interval` seconds apart, each time `volumeStep` times as
// loud and `pitchStep` times as high as the one before.
struct Repeat {
    int count = 1;
    float interval = 0.0f;
    float volumeStep = 1.0f;
    float pitchStep = 1.0f;
};

struct RecipeLayer {
    LayerKind kind = LayerKind::Tone;
    float start = 0.0f;     // seconds from the clip's start
    float duration = 0.0f;  // seconds; a murmur given none gets the time its text takes
    float volume = 1.0f;
    Envelope envelope;
    Modulation tremolo;
    Filter filter;
    Repeat repeat;
    float drive = 0.0f;  // soft saturation amount; 0 leaves the signal clean

    // Tone and chord: the frequencies sound together; each glides to `glide` times itself.
    Waveform wave = Waveform::Sine;
    std::vector<float> frequencies;
    float glide = 1.0f;
    Modulation vibrato;

    // Noise.
    NoiseColour colour = NoiseColour::White;

    // Murmur: a voice-like babble whose syllables follow the text.
    std::string text;
    float pitch = 120.0f;       // Hz of the voice
    float syllableRate = 4.0f;  // syllables per second when no duration is given

    std::uint32_t seed = 0;  // noise and murmur variation; when not given, made from the name
};

struct ClipRecipe {
    std::string name;
    int sampleRate = 22050;
    float length = 0.0f;  // seconds; 0 means "until the last layer ends" (less the fold)
    float gain = 1.0f;
    float peak = 0.0f;  // when above 0 the clip is scaled so its loudest sample is this
    // For seamless loops: this many seconds of sound past the length are blended into the
    // start, so the layers must run on that long past it.
    float loopCrossfade = 0.0f;
    std::vector<RecipeLayer> layers;
};

struct RecipeError {
    std::string field;  // e.g. "layers[2].envelope.attack"; empty for the document as a whole
    std::string message;
};

// Reads a recipe. `defaultName` is used when the recipe has no "name" (the file's stem).
std::variant<ClipRecipe, RecipeError> ParseClipRecipe(const nlohmann::json& document,
                                                      std::string_view defaultName);

// Seconds the clip will last: its set length, or the end of its last layer less the fold.
float RecipeLength(const ClipRecipe& recipe);

std::vector<float> SynthesiseSamples(const ClipRecipe& recipe);
AudioClip SynthesiseClip(const ClipRecipe& recipe);  // rendered at once

}  // namespace lk

// Their names in recipes; a filter's type has no name for None (no filter is written by leaving
// it out).
LK_ENUM_NAMES(lk::Waveform, "sine, square, triangle, saw");
LK_ENUM_NAMES(lk::NoiseColour, "white, pink, brown");
LK_ENUM_NAMES(lk::FilterKind, "lowpass = 1, highpass, bandpass");
LK_ENUM_NAMES(lk::LayerKind, "tone, chord, noise, murmur");
