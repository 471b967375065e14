#pragma once
// A speech-like murmur for story voice lines: no words, but syllables, pauses and a falling
// intonation that follow a text, so a line lasts as long as reading it and sounds like a voice
// behind a wall. Internal to platform/audio; recipes reach it through a "murmur" layer.
#include <cstdint>
#include <string_view>
#include <vector>

namespace lk::synth {

struct MurmurSyllable {
    float start = 0.0f;                           // seconds
    float length = 0.0f;                          // seconds
    float formant1 = 500.0f, formant2 = 1500.0f;  // Hz, from the syllable's vowel
    float pitchScale = 1.0f;                      // times the voice's pitch
    enum class Onset { Voiced, Hiss, Burst } onset = Onset::Voiced;
};

struct MurmurPlan {
    std::vector<MurmurSyllable> syllables;
    float length = 0.0f;  // seconds, including the trailing pause
};

// Syllables are the vowel groups of each word; punctuation adds pauses.
MurmurPlan PlanMurmur(std::string_view text, float syllableRate, std::uint32_t seed);

// Writes `count` samples of the plan, stretched to fill them, peak-normalised to 1.
void RenderMurmur(const MurmurPlan& plan, float pitch, int sampleRate, std::uint32_t seed,
                  float* out, std::size_t count);

}  // namespace lk::synth
