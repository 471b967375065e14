// The device side: voices handed over by the game thread rendered into output blocks.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/VoiceRenderer.h"

namespace lk {
namespace {

using test::ConstantClip;
using test::RampClip;

// The left channel of a stereo block; centred voices sound the same on the right.
std::vector<float> RenderBlock(VoiceRenderer& renderer, int frames) {
    std::vector<float> stereo(2 * frames);
    renderer.Render(stereo.data(), frames);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) {
        left[i] = stereo[2 * i];
        EXPECT_FLOAT_EQ(stereo[2 * i + 1], left[i]) << i;
    }
    return left;
}

AudioVoice Voice(std::uint64_t key, ClipRef clip, double position = 0.0, float gain = 1.0f,
                 bool loop = false) {
    return {key, std::move(clip), position, gain, loop};
}

TEST(VoiceRenderer, PlaysAClipAtItsOwnRateSampleForSample) {
    VoiceRenderer renderer(100);
    ClipRef ramp = RampClip(100, 100);
    renderer.Submit({Voice(1, ramp)});
    std::vector<float> out = RenderBlock(renderer, 50);
    for (int i = 0; i < 50; ++i) EXPECT_FLOAT_EQ(out[i], ramp->samples()[i]) << i;
    out = RenderBlock(renderer, 50);  // carries on where the last block ended
    EXPECT_FLOAT_EQ(out[0], ramp->samples()[50]);
}

// A voice panned right turns the left side down as far as it leans; the change ramps over a
// block instead of clicking.
TEST(VoiceRenderer, PanTurnsTheFarSideDown) {
    VoiceRenderer renderer(100);
    AudioVoice voice = Voice(1, ConstantClip(1.0, 0.5f, 100));
    voice.pan = 0.5f;
    renderer.Submit({voice});
    std::vector<float> out(2 * 10);
    renderer.Render(out.data(), 10);
    EXPECT_FLOAT_EQ(out[18], 0.25f);  // left, at the end of the block
    EXPECT_FLOAT_EQ(out[19], 0.5f);   // right
    voice.pan = -1.0f;
    renderer.Submit({voice});
    renderer.Render(out.data(), 10);
    EXPECT_NEAR(out[0], 0.25f + 0.025f, 1e-5);  // on its way from the last pan
    EXPECT_FLOAT_EQ(out[18], 0.5f);
    EXPECT_NEAR(out[19], 0.0f, 1e-6);
}

TEST(VoiceRenderer, ResamplesToTheDeviceRateByInterpolating) {
    VoiceRenderer renderer(200);
    ClipRef ramp = RampClip(100, 100);
    renderer.Submit({Voice(1, ramp)});
    std::vector<float> out = RenderBlock(renderer, 8);
    EXPECT_FLOAT_EQ(out[2], ramp->samples()[1]);
    EXPECT_FLOAT_EQ(out[3], (ramp->samples()[1] + ramp->samples()[2]) / 2);
}

TEST(VoiceRenderer, StartsAtTheGamePositionAndMixesVoices) {
    VoiceRenderer renderer(100);
    renderer.Submit(
        {Voice(1, ConstantClip(1.0, 0.25f, 100)), Voice(2, RampClip(100, 100), 0.5, 0.5f)});
    std::vector<float> out = RenderBlock(renderer, 10);
    // Joined mid-clip, the second voice fades in over the block instead of clicking.
    EXPECT_NEAR(out[0], 0.25f + 0.5f * 0.50f * 0.1f, 1e-5);
    EXPECT_NEAR(out[9], 0.25f + 0.5f * 0.59f, 1e-5);
}

TEST(VoiceRenderer, KeepsItsOwnCursorWhileTheGamePositionIsClose) {
    VoiceRenderer renderer(100);
    ClipRef ramp = RampClip(100, 100);
    renderer.Submit({Voice(1, ramp, 0.0)});
    RenderBlock(renderer, 20);
    // The game's frame clock says 0.15 s: near enough to the device's 0.2 s to keep flowing.
    renderer.Submit({Voice(1, ramp, 0.15)});
    EXPECT_FLOAT_EQ(RenderBlock(renderer, 10)[0], ramp->samples()[20]);
    // Far off (a long frame, a seek): the game's position wins.
    renderer.Submit({Voice(1, ramp, 0.8)});
    EXPECT_FLOAT_EQ(RenderBlock(renderer, 10)[0], ramp->samples()[80]);
}

TEST(VoiceRenderer, AVoiceThatEndsFadesOutWithinOneBlock) {
    VoiceRenderer renderer(100);
    ClipRef level = ConstantClip(10.0, 0.5f, 100);
    renderer.Submit({Voice(1, level)});
    RenderBlock(renderer, 10);
    renderer.Submit({});
    std::vector<float> out = RenderBlock(renderer, 10);
    EXPECT_GT(out[0], 0.2f);
    EXPECT_NEAR(out[9], 0.0f, 1e-5);
    for (int i = 1; i < 10; ++i) EXPECT_LT(out[i], out[i - 1]);
    EXPECT_EQ(RenderBlock(renderer, 10), std::vector<float>(10, 0.0f));
}

TEST(VoiceRenderer, LoopsWrapAndOneShotClipsFallSilentAtTheirEnd) {
    VoiceRenderer renderer(100);
    ClipRef ramp = RampClip(10, 100);
    renderer.Submit({Voice(1, ramp, 0.0, 1.0f, true), Voice(2, ConstantClip(0.05, 0.5f, 100))});
    std::vector<float> out = RenderBlock(renderer, 25);
    EXPECT_FLOAT_EQ(out[2], ramp->samples()[2] + 0.5f);
    EXPECT_FLOAT_EQ(out[12], ramp->samples()[2]);
    EXPECT_FLOAT_EQ(out[22], ramp->samples()[2]);
}

TEST(VoiceRenderer, OutputIsClippedToFullScale) {
    VoiceRenderer renderer(100);
    std::vector<AudioVoice> loud;
    for (std::uint64_t key = 1; key <= 8; ++key)
        loud.push_back(Voice(key, ConstantClip(1.0, 0.9f, 100)));
    renderer.Submit(std::move(loud));
    for (float sample : RenderBlock(renderer, 10)) EXPECT_EQ(sample, 1.0f);
}

// The game thread publishes while the device thread renders; run under the sanitizers this
// shows the handoff is sound.
TEST(VoiceRenderer, GameAndDeviceThreadsShareTheHandoffSafely) {
    auto renderer = std::make_unique<VoiceRenderer>(44100);
    VoiceRenderer* device = renderer.get();
    struct Forward final : AudioBackend {
        VoiceRenderer* target;
        explicit Forward(VoiceRenderer* r) : target(r) {}
        void Submit(std::vector<AudioVoice> voices) override { target->Submit(std::move(voices)); }
    };
    AudioMixer mixer(std::make_unique<Forward>(device));
    AudioSourceId source = mixer.CreateSource();
    mixer.SetClip(source, ConstantClip(0.5, 0.1f, 22050));
    mixer.SetLoop(source, true);
    mixer.Play(source);

    std::atomic<bool> done = false;
    std::atomic<int> blocks = 0;
    std::thread audio([&] {
        std::vector<float> out(512);
        while (!done) {
            device->Render(out.data(), 256);
            ++blocks;
        }
    });
    for (int frame = 0; frame < 2000 || blocks < 100; ++frame) {
        if (frame % 7 == 0) mixer.PlayOneShot(source, ConstantClip(0.05, 0.1f, 22050));
        mixer.Advance(0.005);
        mixer.Publish();
    }
    done = true;
    audio.join();
    EXPECT_TRUE(mixer.isPlaying(source));
}

}  // namespace
}  // namespace lk
