/*
 * Turns text into timed vowel sounds in two passes. The first walks the bytes once, opening a
 * syllable at each run of vowels and advancing a running time through syllables, word gaps and
 * pauses; when a phrase closes, its pitches are reshaped in place. The second maps each output
 * sample back to plan time and sends a saw with a little noise through filters that glide between
 * syllables. Each pass seeds its own generator, so its random variation repeats for the same seed.
 */
#include "platform/audio/Murmur.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "platform/audio/SynthKit.h"

namespace lk::synth {
namespace {

struct Vowel {
    float formant1, formant2;
};

// Rough first and second formants of the five written vowels.
constexpr Vowel kVowels[] = {
    {730, 1090},  // a
    {530, 1840},  // e
    {270, 2290},  // i
    {570, 840},   // o
    {300, 870},   // u
};

enum class Letter { Vowel, Continuation, Consonant, Other };

Letter Classify(unsigned char c) {
    // Bytes from 0xC0 start a non-ASCII letter; in the game's languages most are vowels with
    // marks, so they count as vowels. Continuation bytes (0x80..0xBF) belong to that letter.
    if (c >= 0xC0) return Letter::Vowel;
    if (c >= 0x80) return Letter::Continuation;
    if (!std::isalpha(c)) return Letter::Other;
    switch (std::tolower(c)) {
        case 'a':
        case 'e':
        case 'i':
        case 'o':
        case 'u':
        case 'y':
            return Letter::Vowel;
        default:
            return Letter::Consonant;
    }
}

// A byte that is no plain vowel letter, such as the lead byte of an accented one, picks a row by
// remainder: 0xC3 is 195, and 195 % 5 = 0 gives the row of a. Letters that share a lead byte
// therefore share a vowel.
Vowel VowelOf(unsigned char c) {
    switch (std::tolower(c)) {
        case 'a':
            return kVowels[0];
        case 'e':
            return kVowels[1];
        case 'i':
        case 'y':
            return kVowels[2];
        case 'o':
            return kVowels[3];
        case 'u':
            return kVowels[4];
        default:
            return kVowels[c % 5];
    }
}

// Zero, which PlanMurmur passes when no consonant came before the vowel, falls to the default, so
// such a syllable starts without noise.
MurmurSyllable::Onset OnsetOf(unsigned char consonant) {
    switch (std::tolower(consonant)) {
        case 's':
        case 'f':
        case 'h':
        case 'z':
        case 'c':
        case 'x':
        case 'j':
            return MurmurSyllable::Onset::Hiss;
        case 'p':
        case 't':
        case 'k':
        case 'b':
        case 'd':
        case 'g':
        case 'q':
            return MurmurSyllable::Onset::Burst;
        default:
            return MurmurSyllable::Onset::Voiced;
    }
}

float PauseAfter(char c) {
    switch (c) {
        case ',':
        case ';':
        case ':':
            return 0.25f;
        case '.':
        case '!':
        case '?':
            return 0.45f;
        case '-':
            return 0.1f;
        default:
            return 0.0f;
    }
}

// Intonation falls across a phrase (from one pause to the next) and rises at a question.
void ShapePhrase(std::vector<MurmurSyllable>& syllables, std::size_t first, bool question) {
    std::size_t count = syllables.size() - first;
    for (std::size_t i = 0; i < count; ++i) {
        // Three syllables get 1.08, 0.99 and 0.90; a lone one gets 1.08, as the test avoids
        // dividing by zero. The factors multiply, so the random variation set earlier survives.
        float along = count > 1 ? static_cast<float>(i) / (count - 1) : 0.0f;
        syllables[first + i].pitchScale *= 1.08f - 0.18f * along;
    }
    if (question && count > 0) syllables.back().pitchScale *= 1.25f;
}

}  // namespace

MurmurPlan PlanMurmur(std::string_view text, float syllableRate, std::uint32_t seed) {
    Rng rng(seed);
    MurmurPlan plan;
    // syllableRate has to be above zero. At 4 per second, drawn lengths run from about 0.21 to
    // 0.29 s.
    const float syllableLength = 1.0f / syllableRate;
    const float wordGap = 0.3f * syllableLength;
    float time = 0.0f;
    std::size_t phraseStart = 0;
    unsigned char pendingConsonant = 0;
    bool inVowel = false;
    bool inWord = false;

    auto endPhrase = [&](bool question) {
        ShapePhrase(plan.syllables, phraseStart, question);
        phraseStart = plan.syllables.size();
    };

    for (unsigned char c : text) {
        switch (Classify(c)) {
            case Letter::Vowel:
                if (!inVowel) {
                    MurmurSyllable syllable;
                    syllable.start = time;
                    syllable.length = syllableLength * (0.85f + 0.3f * rng.Unit());
                    Vowel vowel = VowelOf(c);
                    syllable.formant1 = vowel.formant1;
                    syllable.formant2 = vowel.formant2;
                    syllable.pitchScale = 1.0f + 0.08f * rng.Signed();
                    syllable.onset = OnsetOf(pendingConsonant);
                    plan.syllables.push_back(syllable);
                    time += syllable.length;
                    pendingConsonant = 0;
                }
                inVowel = inWord = true;
                break;
            // The state stays as the lead byte left it, so an accented vowel followed by a plain
            // one is still a single run.
            case Letter::Continuation:
                break;
            case Letter::Consonant:
                // The first consonant since the last vowel decides the onset: in `stop` the s
                // gives a hiss and the t is ignored.
                if (!pendingConsonant) pendingConsonant = c;
                inVowel = false;
                inWord = true;
                break;
            case Letter::Other: {
                // The gap is added once per word, at the first byte that ends it, so further
                // spaces cost nothing. Pauses do add up: `...` after a word takes the gap plus
                // three times 0.45 s.
                if (inWord) time += wordGap;
                float pause = PauseAfter(static_cast<char>(c));
                if (pause > 0.0f) {
                    time += pause;
                    endPhrase(c == '?');
                }
                // A consonant that closes a word is dropped here; otherwise the t of `cat is`
                // would become the onset of `is`.
                pendingConsonant = 0;
                inVowel = inWord = false;
                break;
            }
        }
    }
    endPhrase(false);
    // The lower bound covers text without vowels or pauses, and keeps the length that RenderMurmur
    // divides by above zero.
    plan.length = std::max(time, syllableLength);
    return plan;
}

void RenderMurmur(const MurmurPlan& plan, float pitch, int sampleRate, std::uint32_t seed,
                  float* out, std::size_t count) {
    std::fill(out, out + count, 0.0f);
    if (count == 0 || plan.syllables.empty()) return;
    // Only plan time is stretched; pitch and filters run on dt, so a longer buffer slows the
    // speech without lowering the voice. A 2 s plan in 144000 samples at 48000 Hz gives 1.5, and
    // sample 72000 reads the plan at 1.0 s.
    const double stretch = count / (static_cast<double>(plan.length) * sampleRate);
    const double dt = 1.0 / sampleRate;
    const double glideRate = 1.0 - std::exp(-dt / 0.03);  // formants move over ~30 ms

    Rng rng(seed);
    StateVariableFilter formant1, formant2, hiss;
    hiss.Tune(3500.0, 0.7, sampleRate);
    double phase = 0.0;
    double f1 = plan.syllables.front().formant1, f2 = plan.syllables.front().formant2;
    double voicePitch = pitch * plan.syllables.front().pitchScale;
    float peak = 0.0f;
    std::size_t current = 0;

    for (std::size_t n = 0; n < count; ++n) {
        double t = n * dt / stretch;  // time in the plan
        while (current + 1 < plan.syllables.size() && t >= plan.syllables[current + 1].start)
            ++current;
        const MurmurSyllable& syllable = plan.syllables[current];
        double along = t - syllable.start;
        // Skipped samples keep the zero from the fill, while phase, glides and filters hold their
        // state until the next syllable.
        if (along < 0.0 || along > syllable.length) continue;  // a pause

        // Voice: a saw through two moving formant band-passes, shaped per syllable.
        f1 += (syllable.formant1 - f1) * glideRate;
        f2 += (syllable.formant2 - f2) * glideRate;
        voicePitch += (pitch * syllable.pitchScale - voicePitch) * glideRate;
        if (n % 16 == 0) {
            formant1.Tune(f1, 6.0, sampleRate);
            formant2.Tune(f2, 8.0, sampleRate);
        }
        double step = voicePitch * dt;
        double glottal = Oscillate(Waveform::Saw, phase, step) + 0.15 * rng.Signed();
        phase += step;
        if (phase >= 1.0) phase -= 1.0;
        // The product is zero at both ends of the syllable, so the voice meets a pause without a
        // click. A short syllable may not reach full level: one of 0.06 s has 0.7 at 0.025 s.
        double rise = std::min(1.0, along / 0.025);
        double fall = std::min(1.0, (syllable.length - along) / 0.05);
        double level = rise * fall;
        double voice = formant1.Process(glottal, FilterKind::Bandpass) +
                       0.6 * formant2.Process(glottal, FilterKind::Bandpass);

        // Consonant: a short noise at the start of the syllable.
        double consonant = 0.0;
        double onsetLength = syllable.onset == MurmurSyllable::Onset::Hiss ? 0.06 : 0.015;
        if (syllable.onset != MurmurSyllable::Onset::Voiced && along < onsetLength) {
            consonant = 0.5 * hiss.Process(rng.Signed(), FilterKind::Highpass) *
                        (1.0 - along / onsetLength);
        }
        // The consonant bypasses `level`, which starts at zero and would swallow most of a burst.
        float sample = static_cast<float>(voice * level + consonant);
        out[n] = sample;
        peak = std::max(peak, std::abs(sample));
    }
    if (peak > 0.0f) {
        for (std::size_t n = 0; n < count; ++n) out[n] /= peak;
    }
}

}  // namespace lk::synth
