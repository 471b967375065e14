// Turning a parsed recipe into samples. Each layer is rendered pass by pass (one pass per
// repeat): raw source (oscillators, noise or murmur), then filter, saturation, envelope and
// tremolo, then added into the clip. The clip is then folded for looping and levelled.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/ClipRecipe.h"
#include "platform/audio/Murmur.h"
#include "platform/audio/SynthKit.h"

namespace lk {
namespace {

// Sums one oscillator per frequency, each with its own phase counted in cycles. Dividing by the
// square root of their number keeps chords near the loudness of a tone: four voices are scaled by
// 0.5. The sum can still pass 1, which Level deals with at the end.
void RenderOscillators(const RecipeLayer& layer, double pitchScale, int sampleRate,
                       std::vector<float>& out) {
    std::vector<double> phases(layer.frequencies.size(), 0.0);
    const double voiceScale = 1.0 / std::sqrt(static_cast<double>(layer.frequencies.size()));
    // The glide is exponential: the same ratio every sample.
    const double glideStep = std::pow(layer.glide, 1.0 / std::max<std::size_t>(out.size(), 1));
    // Applied before it is stepped, so the first sample has the starting pitch. With a glide of 2
    // the factor is about 1.41 halfway through.
    double glide = 1.0;
    synth::Lfo vibrato(layer.vibrato.rate, sampleRate);
    for (std::size_t n = 0; n < out.size(); ++n) {
        double bend = pitchScale * glide;
        glide *= glideStep;
        // Semitones become a frequency ratio: a depth of 12 with the wobble at 1 doubles the
        // pitch.
        if (layer.vibrato.rate > 0.0f)
            bend *= std::exp2(layer.vibrato.depth * vibrato.Next() / 12.0);
        double value = 0.0;
        for (std::size_t v = 0; v < phases.size(); ++v) {
            double step = layer.frequencies[v] * bend / sampleRate;
            value += synth::Oscillate(layer.wave, phases[v], step);
            phases[v] += step;
            if (phases[v] >= 1.0) phases[v] -= std::floor(phases[v]);  // steps may pass 1
        }
        out[n] = static_cast<float>(value * voiceScale);
    }
}

// The same seed gives the same noise, so a recipe renders alike each time.
void RenderNoise(NoiseColour colour, std::uint32_t seed, std::vector<float>& out) {
    synth::Rng rng(seed);
    double b0 = 0.0, b1 = 0.0, b2 = 0.0;  // pink: three leaky integrators (Paul Kellet's)
    double brown = 0.0;
    for (float& sample : out) {
        double white = rng.Signed();
        switch (colour) {
            case NoiseColour::White:
                sample = static_cast<float>(white);
                break;
            case NoiseColour::Pink:
                b0 = 0.99765 * b0 + white * 0.0990460;
                b1 = 0.96300 * b1 + white * 0.2965164;
                b2 = 0.57000 * b2 + white * 1.0526913;
                sample = static_cast<float>(0.25 * (b0 + b1 + b2 + white * 0.1848));
                break;
            case NoiseColour::Brown:
                // A random walk with a leak: dividing by 1.02 pulls it back towards zero so it
                // cannot drift off. Under a constant input of 1 it settles at 1.
                brown = (brown + 0.02 * white) / 1.02;
                sample = static_cast<float>(3.5 * brown);
                break;
        }
    }
}

void ApplyFilter(const Filter& filter, int sampleRate, std::vector<float>& signal) {
    if (filter.kind == FilterKind::None) return;
    synth::StateVariableFilter svf;
    const bool sweeps = filter.frequencyEnd > 0.0f;
    const double sweep = sweeps ? filter.frequencyEnd / filter.frequency : 1.0;
    svf.Tune(filter.frequency, filter.resonance, sampleRate);
    for (std::size_t n = 0; n < signal.size(); ++n) {
        // Retuned on every eighth sample only. The sweep is an equal ratio over equal times: from
        // 400 to 1600 Hz it is at 800 halfway.
        if (sweeps && n % 8 == 0) {
            double along = n / static_cast<double>(signal.size());
            svf.Tune(filter.frequency * std::pow(sweep, along), filter.resonance, sampleRate);
        }
        signal[n] = static_cast<float>(svf.Process(signal[n], filter.kind));
    }
}

// Attack rises linearly; decay and release fall along quadratic curves, which sound more like
// a struck or plucked thing than straight lines.
double EnvelopeLevel(const Envelope& envelope, double t, double duration) {
    // An attack or decay of 0 skips its branch, so neither division can be by zero. Halfway
    // through a decay to 0.5 the level is 0.5 + 0.5 * 0.25 = 0.625.
    double level = envelope.sustain;
    if (t < envelope.attack) {
        level = t / envelope.attack;
    } else if (t < envelope.attack + envelope.decay) {
        double remaining = 1.0 - (t - envelope.attack) / envelope.decay;
        level = envelope.sustain + (1.0 - envelope.sustain) * remaining * remaining;
    }
    if (envelope.release > 0.0f && t > duration - envelope.release) {
        double remaining = std::max(0.0, (duration - t) / envelope.release);
        // Multiplies whatever stage is running, so a release may overlap the attack or decay. One
        // of 0.2 seconds on a layer of 0.1 starts at a quarter of the level.
        level *= remaining * remaining;
    }
    return level;
}

// Renders pass `pass` of `layer` and adds it into `mix` at its place in time.
void AddLayerPass(const RecipeLayer& layer, int pass, int sampleRate, std::vector<float>& mix) {
    const std::size_t first = static_cast<std::size_t>(
        std::lround((layer.start + pass * layer.repeat.interval) * sampleRate));
    // A pass starting past the end is dropped. This also keeps the unsigned subtraction below from
    // wrapping.
    if (first >= mix.size()) return;
    // A pass that overruns the clip is cut short. Its envelope still follows the full duration, so
    // it does not fade early.
    const std::size_t count = std::min<std::size_t>(
        static_cast<std::size_t>(std::lround(layer.duration * sampleRate)), mix.size() - first);
    const double pitchScale = std::pow(layer.repeat.pitchStep, pass);
    const double volume = layer.volume * std::pow(layer.repeat.volumeStep, pass);
    // Each pass gets its own seed so that repeated noise is not identical. Pass 0 keeps the
    // layer's seed, on which ReadLayer based a murmur's duration.
    const std::uint32_t seed = layer.seed + 7919u * static_cast<std::uint32_t>(pass);

    std::vector<float> signal(count);
    switch (layer.kind) {
        case LayerKind::Tone:
        case LayerKind::Chord:
            RenderOscillators(layer, pitchScale, sampleRate, signal);
            break;
        case LayerKind::Noise:
            RenderNoise(layer.colour, seed, signal);
            break;
        case LayerKind::Murmur: {
            synth::MurmurPlan plan = synth::PlanMurmur(layer.text, layer.syllableRate, seed);
            synth::RenderMurmur(plan, static_cast<float>(layer.pitch * pitchScale), sampleRate,
                                seed, signal.data(), signal.size());
            break;
        }
    }
    ApplyFilter(layer.filter, sampleRate, signal);

    // Scales so that an input of 1 stays 1 while quieter parts are lifted: at drive 2, 0.5 becomes
    // about 0.79. The envelope is applied after this, so the amount of saturation does not change
    // as the layer fades.
    const double driveNorm = layer.drive > 0.0f ? 1.0 / std::tanh(layer.drive) : 1.0;
    synth::Lfo tremolo(layer.tremolo.rate, sampleRate, -0.5 * std::numbers::pi);  // -cos
    for (std::size_t n = 0; n < count; ++n) {
        double t = n / static_cast<double>(sampleRate);
        double value = signal[n];
        if (layer.drive > 0.0f) value = std::tanh(layer.drive * value) * driveNorm;
        double level = EnvelopeLevel(layer.envelope, t, layer.duration);
        // Starts loud; at full depth it dips to silence and back once per cycle.
        if (layer.tremolo.rate > 0.0f)
            level *= 1.0 - layer.tremolo.depth * 0.5 * (1.0 + tremolo.Next());
        mix[first + n] += static_cast<float>(value * level * volume);
    }
}

// Blends the samples past `length` into the start, so the end runs on into the start unbroken.
void FoldLoop(std::vector<float>& samples, std::size_t length) {
    // Needs a fade no longer than `length`, which ReadRecipe ensures.
    const std::size_t fade = samples.size() - length;
    for (std::size_t n = 0; n < fade; ++n) {
        // The squares of the two gains add up to 1, which keeps the power even: both are about
        // 0.71 halfway. At n = 0 the result is exactly the sample that followed the last one kept,
        // so the loop joins up.
        double in = std::sqrt(static_cast<double>(n) / fade);
        double out = std::sqrt(1.0 - static_cast<double>(n) / fade);
        samples[n] = static_cast<float>(samples[n] * in + samples[length + n] * out);
    }
    samples.resize(length);
}

void Level(const ClipRecipe& recipe, std::vector<float>& samples) {
    float peak = 0.0f;
    for (float& sample : samples) {
        sample *= recipe.gain;
        peak = std::max(peak, std::abs(sample));
    }
    // Without a set peak the clip is only ever turned down: a loudest sample of 2 is brought to 1,
    // one of 0.5 stays. With a set peak the gain is cancelled out by the scaling.
    float target = recipe.peak > 0.0f ? recipe.peak : std::min(peak, 1.0f);
    // A silent clip has no peak to divide by and stays as it is.
    if (peak > 0.0f && peak != target) {
        for (float& sample : samples) sample *= target / peak;
    }
}

}  // namespace

std::vector<float> SynthesiseSamples(const ClipRecipe& recipe) {
    const std::size_t length =
        static_cast<std::size_t>(std::lround(RecipeLength(recipe) * recipe.sampleRate));
    const std::size_t fold =
        static_cast<std::size_t>(std::lround(recipe.loopCrossfade * recipe.sampleRate));
    // The extra `fold` samples hold the sound past the loop point until FoldLoop blends them in
    // and cuts them off.
    std::vector<float> samples(length + fold, 0.0f);
    for (const RecipeLayer& layer : recipe.layers) {
        for (int pass = 0; pass < layer.repeat.count; ++pass) {
            AddLayerPass(layer, pass, recipe.sampleRate, samples);
        }
    }
    // Folding comes before levelling because overlapping the two ends can change the loudest
    // sample.
    if (fold > 0) FoldLoop(samples, length);
    Level(recipe, samples);
    return samples;
}

AudioClip SynthesiseClip(const ClipRecipe& recipe) {
    AudioClip clip;
    clip.name = recipe.name;
    clip.sampleRate = recipe.sampleRate;
    clip.SetSamples(SynthesiseSamples(recipe));
    return clip;
}

}  // namespace lk
