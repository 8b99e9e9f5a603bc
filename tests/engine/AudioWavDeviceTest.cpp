// The file output: a well-formed float WAV holding exactly what the mixer produced, as much of it
// as the run's frames lasted, silence while the listener is paused, and a clear refusal when the
// file cannot be written.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Audio.h"
#include "engine/AudioListener.h"
#include "engine/AudioWavDevice.h"
#include "support/AudioAssertions.h"
#include "support/EngineFixture.h"
#include "support/ScratchDirectory.h"
#include "support/WavFile.h"

namespace {

// Plays clips through Audio into a WavAudioDevice and reads the file back to compare it with what
// was played. Calling play(seconds) on the device stands for a game frame: the time becomes sample
// frames at 48000 a second, which are mixed and appended. The tests read the file while the device
// is still open, so its header must be right after each play. TearDown closes the device before
// the folder is deleted.
class AudioWavDeviceTest : public EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        folder = testScratchDirectory("wav");
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        Audio::reset();
        Audio::closeDevice();
        std::filesystem::remove_all(folder);
        EngineTest::TearDown();
    }

    // Installs a file device writing to `name` in the scratch folder.
    WavAudioDevice& installFile(const std::string& name) {
        // Audio takes over the device, so the reference returned is good until the device is
        // closed or replaced.
        auto device = std::make_unique<WavAudioDevice>(folder / name);
        WavAudioDevice& file = *device;
        // EXPECT rather than ASSERT, as GoogleTest's ASSERT macros return without a value and do
        // not compile in a function that returns one.
        EXPECT_TRUE(Audio::installDevice(std::move(device)));
        return file;
    }

    std::filesystem::path folder;
};

TEST_F(AudioWavDeviceTest, TheFileHoldsTheMixersSamplesFrameForFrame) {
    WavAudioDevice& file = installFile("mix.wav");
    std::vector<float> saw(48000);
    for (std::size_t i = 0; i < saw.size(); ++i)
        saw[i] = static_cast<float>(i % 1000) / 1000.0f;  // under the limiter's knee at half volume
    // The samples are moved into the clip, so `saw` is not read again and the loop below works the
    // expected values out afresh.
    Audio::play(AudioClip::create("saw", 48000, 1, std::move(saw)), 0.5f, false, Vector3(0.0f));
    // 48000 / 60 = 800 frames a call and 2400 in all, which is 4800 samples in two channels.
    for (int frame = 0; frame < 3; ++frame)
        file.play(1.0 / 60.0);  // 800 frames each, carried over exactly

    const WavFile wav = readWav(folder / "mix.wav");
    ASSERT_TRUE(wav.valid);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 48000);
    EXPECT_EQ(file.framesWritten(), 2400);
    EXPECT_EQ(wav.factFrames, 2400u);
    ASSERT_EQ(wav.samples.size(), 4800u);
    // 799 and 800 lie on either side of the seam between two calls, and 2399 is the last frame. A
    // frame lost or written twice at a seam would shift the saw: frame 800 must be 0.4 and frame
    // 2399 0.1995.
    for (int i : {0, 1, 799, 800, 2399}) {
        SCOPED_TRACE(i);
        const float expected = 0.5f * static_cast<float>(i % 1000) / 1000.0f;
        EXPECT_NEAR(wav.samples[2 * i], expected, 1e-6f);
        EXPECT_NEAR(wav.samples[2 * i + 1], expected, 1e-6f);
    }
}

TEST_F(AudioWavDeviceTest, FractionsOfAFrameAddUpAndOddDurationsWriteNothing) {
    WavAudioDevice& file = installFile("odd.wav");
    // Each piece is worth about 1.43 frames. Rounding every call down would write 7, so the
    // remainder has to be carried from call to call to reach 10.
    for (int i = 0; i < 7; ++i)
        file.play(1.0 / 7.0 / 48000.0 * 10.0);  // ten frames' worth in seven pieces
    EXPECT_EQ(file.framesWritten(), 10);
    for (double odd : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        file.play(odd);
    EXPECT_EQ(file.framesWritten(), 10);
    // The refused durations must not spoil the file either.
    EXPECT_TRUE(readWav(folder / "odd.wav").valid);
}

TEST_F(AudioWavDeviceTest, APausedListenerWritesSilenceAndLoudVoicesStayInsideFullScale) {
    WavAudioDevice& file = installFile("loud.wav");
    for (int voice = 0; voice < 8; ++voice)
        Audio::play(constantClip("loud", 0.9f, 48000), 1.0f, false, Vector3(0.0f));
    // 0.01 s is 480 frames, or 960 samples. The raw sum is 8 x 0.9 = 7.2, far above full scale.
    file.play(0.01);
    AudioListener::setPause(true);
    // Paused time is still written, as zeros, so the file stays as long as the run.
    file.play(0.01);

    const WavFile wav = readWav(folder / "loud.wav");
    ASSERT_EQ(wav.samples.size(), 2u * 960u);
    // Marks where the first call's samples end and the silent ones begin.
    const auto loud = wav.samples.begin() + 960;
    EXPECT_TRUE(std::all_of(wav.samples.begin(), loud, [](float s) { return s > 0.75f; }));
    EXPECT_TRUE(std::all_of(wav.samples.begin(), loud, [](float s) { return s <= 1.0f; }))
        << "eight voices at 0.9 pass through the limiter, never past full scale";
    EXPECT_TRUE(std::all_of(loud, wav.samples.end(), [](float s) { return s == 0.0f; }));
}

TEST_F(AudioWavDeviceTest, AFileThatCannotBeWrittenIsRefusedWithTheReason) {
    // The folders in between do not exist, so the file cannot be created. The device is opened
    // directly, not installed, so no fallback replaces it.
    WavAudioDevice device(folder / "missing" / "dir" / "x.wav");
    AudioMixer mixer;
    EXPECT_FALSE(device.open(mixer));
    EXPECT_NE(device.lastError().find("x.wav"), std::string::npos);
    // Playing on after a failed open has to be harmless: no exception, and no frame counted as
    // written.
    EXPECT_NO_THROW(device.play(1.0));
    EXPECT_EQ(device.framesWritten(), 0);
}

}  // namespace
