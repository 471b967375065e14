// The mixer's clock, as the silent backend sees it: playing state, positions, pauses,
// one-shots and what is handed to the backend each frame.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestClips.h"
#include "platform/audio/AudioMixer.h"

namespace lk {
namespace {

using test::ConstantClip;
using test::RecordingBackend;

// Drives an AudioMixer by hand, frame by frame, and checks both what it answers about a source and
// the voice list it last gave its backend. A test starts or changes sounds, calls EndFrame to
// advance the clock and publish, then calls Run for further frames. A sound counts time only once
// it has been published, so the EndFrame right after a start leaves it at position 0. The backend
// writes through a pointer into the fixture's own vector, which each Publish overwrites.
class AudioMixerTest : public testing::Test {
protected:
    AudioMixerTest() : mixer(std::make_unique<RecordingBackend>(&published)) {
        source = mixer.CreateSource();
    }

    // Ends the current frame, the one in which the test started its sounds.
    void EndFrame(double step = 0.02) {
        // Advancing comes first, so that the voices handed over carry the positions reached at the
        // end of this frame.
        mixer.Advance(step);
        mixer.Publish();
    }

    // Runs whole frames of `step` seconds for `seconds` in all.
    void Run(double seconds, double step = 0.02) {
        // The 1e-9 absorbs rounding in the running sum, which could otherwise leave a sliver and
        // add an extra frame. The last frame is cut to what remains: Run(0.05) gives frames of
        // 0.02, 0.02 and 0.01.
        for (double done = 0.0; done < seconds - 1e-9; done += step)
            EndFrame(std::min(step, seconds - done));
    }

    // Declared before the mixer, so it is built earlier and destroyed later than the backend that
    // points at it.
    std::vector<AudioVoice> published;
    AudioMixer mixer;
    AudioSourceId source;
    ClipRef oneSecond = ConstantClip(1.0);
};

TEST_F(AudioMixerTest, ClipPlaysUntilItsLengthHasPassedThenRewinds) {
    mixer.SetClip(source, oneSecond);
    mixer.Play(source);
    EndFrame();
    // Started during the frame, it begins when the frame is handed to the backend.
    EXPECT_EQ(mixer.time(source), 0.0);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].position, 0.0);
    Run(0.9);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_NEAR(mixer.time(source), 0.9, 1e-6);
    // 0.9 + 0.2 passes the 1.0 s length, so the source stops by itself and has no voice left to
    // publish.
    Run(0.2);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_EQ(mixer.time(source), 0.0);
    EXPECT_TRUE(published.empty());
}

TEST_F(AudioMixerTest, LoopingClipKeepsPlayingAndWrapsItsTime) {
    mixer.SetClip(source, oneSecond);
    mixer.SetLoop(source, true);
    mixer.Play(source);
    EndFrame();
    // Two full passes and half of a third, hence the time of 0.5.
    Run(2.5);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_NEAR(mixer.time(source), 0.5, 1e-6);
    // Turning the loop off lets the current pass finish.
    mixer.SetLoop(source, false);
    // From 0.5 the pass reaches 0.9, still inside the clip; the next 0.2 s crosses the end and,
    // with no loop, stops it.
    Run(0.4);
    EXPECT_TRUE(mixer.isPlaying(source));
    Run(0.2);
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(AudioMixerTest, PauseHoldsThePositionUntilResumed) {
    mixer.SetClip(source, oneSecond);
    mixer.Play(source);
    EndFrame();
    Run(0.4);
    mixer.Pause(source);
    // Longer than the whole clip, so a pause that let the clock run would have ended it by now.
    Run(3.0);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_NEAR(mixer.time(source), 0.4, 1e-6);
    EXPECT_TRUE(published.empty());

    mixer.UnPause(source);
    Run(0.5);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_NEAR(mixer.time(source), 0.9, 1e-6);
    Run(0.2);
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(AudioMixerTest, PlayResumesAPausedSourceButRestartsARunningOne) {
    mixer.SetClip(source, oneSecond);
    mixer.Play(source);
    EndFrame();
    Run(0.3);
    mixer.Pause(source);
    // On a paused source Play acts as a resume and keeps 0.3; the second Play below finds it
    // running and goes back to 0.
    mixer.Play(source);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_NEAR(mixer.time(source), 0.3, 1e-6);

    mixer.Play(source);
    EXPECT_EQ(mixer.time(source), 0.0);
}

TEST_F(AudioMixerTest, OneShotsOverlapAndEndOnTheirOwn) {
    mixer.SetClip(source, oneSecond);
    mixer.PlayOneShot(source, oneSecond, 0.5f);
    EndFrame();
    Run(0.5);
    mixer.PlayOneShot(source, oneSecond);
    mixer.Play(source);  // the clip joins them; it does not cut the one-shots short
    // This frame moves the first one-shot on to 0.52 while the two new sounds are published at 0.
    // After another 0.3 s they stand at 0.82, 0.3 and 0.3.
    EndFrame();
    Run(0.3);
    ASSERT_EQ(published.size(), 3u);
    EXPECT_NEAR(published[0].position, 0.82, 1e-6);
    EXPECT_NEAR(published[1].position, 0.3, 1e-6);
    // The first one-shot would reach 1.12 and drops out. The other two, now at 0.6, end during the
    // 0.5 s that follow.
    Run(0.3);
    EXPECT_EQ(published.size(), 2u);
    Run(0.5);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_TRUE(published.empty());
}

TEST_F(AudioMixerTest, StopEndsTheClipAndEveryOneShot) {
    mixer.SetClip(source, oneSecond);
    mixer.SetLoop(source, true);
    mixer.Play(source);
    mixer.PlayOneShot(source, oneSecond);
    EndFrame();
    Run(0.5);
    // The clip loops and the one-shot has half a second left, so neither could have ended by
    // itself. Publishing without Advance shows that the empty list comes from Stop alone.
    mixer.Stop(source);
    mixer.Publish();
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_EQ(mixer.time(source), 0.0);
    EXPECT_TRUE(published.empty());
}

TEST_F(AudioMixerTest, PausingHoldsOneShotsToo) {
    mixer.PlayOneShot(source, oneSecond);
    EndFrame();
    Run(0.5);
    // The source has no clip, so isPlaying answers for the one-shot alone. It waits at 0.5, then
    // reaches 0.9 and at last passes 1.0.
    mixer.Pause(source);
    Run(2.0);
    mixer.UnPause(source);
    Run(0.4);
    EXPECT_TRUE(mixer.isPlaying(source));
    Run(0.2);
    EXPECT_FALSE(mixer.isPlaying(source));
}

TEST_F(AudioMixerTest, MutedSourceGoesOnPlayingSilently) {
    mixer.SetClip(source, oneSecond);
    mixer.SetMute(source, true);
    mixer.Play(source);
    EndFrame();
    Run(0.5);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_TRUE(published.empty());

    // The muted half second still counted: the voice comes back at 0.5 + 0.1 = 0.6, not at the
    // start.
    mixer.SetMute(source, false);
    Run(0.1);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_NEAR(published[0].position, 0.6, 1e-6);
}

// A placed sound falls off with distance past minDistance (no further past maxDistance) and
// pans to the listener's side it is on; the listener faces +z with +x on its right, standing
// at (0, 0, 10). Half-placed sounds mix both; the voices handed over carry it all.
TEST_F(AudioMixerTest, PlacedSoundsFallOffWithDistanceAndPanToTheirSide) {
    mixer.SetListener({0, 0, 10}, {1, 0, 0});
    struct Case {
        const char* name;
        // 0 leaves the sound flat, at full gain and centred wherever it stands; 1 places it fully.
        float blend;
        glm::vec3 at;
        // Expected values before the source's own volume. With minDistance 2 the gain is 2 /
        // distance, so 8 m gives 0.25, and past 40 m it stays at 2 / 40. The pan is the sideways
        // share of the offset: (6, 0, 6) is sqrt(72) long, and 6 / sqrt(72) = sqrt(0.5). Half
        // placed at 8 m, the gains 1 and 0.25 average to 0.625 and the pan of 1 is halved.
        float gain, pan;
    } cases[] = {
        {"flat, far away", 0, {100, 0, 10}, 1, 0},
        {"in front, within minDistance", 1, {0, 0, 11.5f}, 1, 0},
        {"right, 8 m", 1, {8, 0, 10}, 0.25f, 1},
        {"left, 4 m", 1, {-4, 0, 10}, 0.5f, -1},
        {"ahead and right at 45 degrees", 1, {6, 0, 16}, 2 / std::sqrt(72.f), std::sqrt(0.5f)},
        {"past maxDistance", 1, {0, 0, 1010}, 2 / 40.f, 0},
        {"half placed, right, 8 m", 0.5f, {8, 0, 10}, 0.625f, 0.5f},
    };
    mixer.SetClip(source, oneSecond);
    mixer.SetVolume(source, 0.8f);
    mixer.SetLoop(source, true);
    mixer.Play(source);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The source is not restarted between cases: a new placement must reach the voice already
        // playing at the next publish.
        mixer.SetSpatial(source, c.blend, c.at, 2, 40);
        EndFrame();
        ASSERT_EQ(published.size(), 1u);
        EXPECT_NEAR(published[0].gain, 0.8f * c.gain, 1e-5);
        EXPECT_NEAR(published[0].pan, c.pan, 1e-5);
    }
}

TEST_F(AudioMixerTest, AppPauseHoldsEverySourceAndSilencesTheBackend) {
    AudioSourceId other = mixer.CreateSource();
    mixer.SetClip(source, oneSecond);
    mixer.Play(source);
    // This source has only a one-shot, so the app pause is checked on both kinds of sound.
    mixer.PlayOneShot(other, oneSecond);
    EndFrame();
    Run(0.2);
    mixer.SetPaused(true);
    Run(5.0);
    EXPECT_TRUE(published.empty());
    EXPECT_NEAR(mixer.time(source), 0.2, 1e-6);

    mixer.SetPaused(false);
    Run(0.7);
    EXPECT_TRUE(mixer.isPlaying(source));
    EXPECT_TRUE(mixer.isPlaying(other));
    Run(0.2);
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_FALSE(mixer.isPlaying(other));
}

TEST_F(AudioMixerTest, ChangingTheClipStopsTheSourceButTheSameClipDoesNot) {
    mixer.SetClip(source, oneSecond);
    mixer.Play(source);
    EndFrame();
    Run(0.3);
    mixer.SetClip(source, oneSecond);
    EXPECT_TRUE(mixer.isPlaying(source));
    // Both clips carry the same default name, so the mixer cannot go by the name alone to tell
    // that this is another clip.
    mixer.SetClip(source, ConstantClip(2.0));
    EXPECT_FALSE(mixer.isPlaying(source));
    EXPECT_EQ(mixer.time(source), 0.0);
}

TEST_F(AudioMixerTest, PublishedVoicesCarryVolumeLoopAndNewKeysOnRestart) {
    mixer.SetClip(source, oneSecond);
    mixer.SetVolume(source, 0.5f);
    mixer.SetLoop(source, true);
    mixer.Play(source);
    // The one-shot's volume is multiplied by the source's, 0.5 * 0.4 = 0.2, and it does not take
    // over the source's loop.
    mixer.PlayOneShot(source, oneSecond, 0.4f);
    mixer.Publish();
    ASSERT_EQ(published.size(), 2u);
    EXPECT_FLOAT_EQ(published[0].gain, 0.5f);
    EXPECT_TRUE(published[0].loop);
    EXPECT_FLOAT_EQ(published[1].gain, 0.2f);
    EXPECT_FALSE(published[1].loop);

    // The key stays the same while the position moves on, and a restart gets a new one, so a
    // backend can tell a new start from a voice it already knows.
    std::uint64_t firstKey = published[0].key;
    Run(0.1);
    EXPECT_EQ(published[0].key, firstKey);
    mixer.Play(source);
    mixer.Publish();
    EXPECT_NE(published.back().key, firstKey);
}

TEST_F(AudioMixerTest, SettingsAreClampedAndEmptyClipsIgnored) {
    mixer.SetVolume(source, 3.0f);
    EXPECT_EQ(mixer.volume(source), 1.0f);
    mixer.SetVolume(source, -1.0f);
    EXPECT_EQ(mixer.volume(source), 0.0f);

    mixer.Play(source);  // no clip
    mixer.PlayOneShot(source, nullptr);
    mixer.PlayOneShot(source, ConstantClip(0.0));
    EXPECT_FALSE(mixer.isPlaying(source));

    mixer.SetClip(source, oneSecond);
    // The time can be set while nothing plays, and is held to the clip's length of 1 s.
    mixer.SetTime(source, 5.0);
    EXPECT_EQ(mixer.time(source), 1.0);
}

TEST_F(AudioMixerTest, StaleIdsDoNothing) {
    mixer.DestroySource(source);
    AudioSourceId reused = mixer.CreateSource();  // takes the same slot
    ASSERT_EQ(reused.index, source.index);
    // Gives the new source something to play: without a clip, a Play that leaked through the old
    // id would do nothing and go unnoticed.
    mixer.SetClip(reused, oneSecond);

    mixer.Play(source);
    mixer.SetVolume(source, 0.1f);
    EXPECT_FALSE(mixer.Exists(source));
    EXPECT_FALSE(mixer.isPlaying(reused));
    EXPECT_EQ(mixer.volume(reused), 1.0f);
    EXPECT_FALSE(mixer.Exists(AudioSourceId{}));
}

// The record of started clips serves checks; in a long game it must not grow without end.
TEST_F(AudioMixerTest, TheRecordOfStartedClipsStaysBoundedAndKeepsTheNewest) {
    mixer.SetClip(source, oneSecond);
    const std::size_t plays = 3 * AudioMixer::kStartedKept + 7;
    for (std::size_t i = 0; i < plays; ++i) mixer.Play(source);
    EXPECT_LE(mixer.startedClips().size(), AudioMixer::kStartedKept);
    // The lower bound leaves room for dropping old entries in batches: with a limit of 100, the
    // 307 plays must leave 75 to 100 entries.
    EXPECT_GE(mixer.startedClips().size(), AudioMixer::kStartedKept * 3 / 4);
    EXPECT_EQ(mixer.startedClips().back(), oneSecond->name);
}

}  // namespace
}  // namespace lk
