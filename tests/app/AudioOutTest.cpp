// `run --offscreen --audio-out FILE`: the run's mixed sound as a WAV file, the same bytes for the
// same inputs; a file that cannot be written is an error naming it, with nothing left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "platform/audio/AudioClip.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

RunOptions offscreenRun(const fs::path& dir, const std::string& wav) {
  // Autoplay and the fixed seed stand in for a player, so two runs get the same inputs. The save
  // folder lies beside the WAV in the test's own folder.
  auto o = parseRunOptions({"--offscreen", "--scene", "2", "--autoplay", "--seconds", "4", "--seed", "3",
                            "--screen", "108x192", "--quiet", "--save", (dir / "save").string(),
                            "--audio-out", wav});
  EXPECT_TRUE(o.ok());
  // EXPECT_TRUE does not leave the function, so the value is read after a second look at ok(); a
  // refused line yields default options.
  return o.ok() ? o.value() : RunOptions{};
}

TEST(AudioOut, AnOffscreenRunWritesTheSameSoundEachTime) {
  test::TempFolder dir;
  std::vector<uint8_t> runs[2];
  for (int i = 0; i < 2; ++i) {
    // The first run leaves its save folder behind. Without this the second run would start from
    // stored progress, a different input; on the first pass there is nothing to remove, which is
    // no error.
    fs::remove_all(dir.path() / "save");
    fs::path wav = dir.path() / ("run" + std::to_string(i) + ".wav");
    ASSERT_EQ(runSession(offscreenRun(dir.path(), wav.string())), 0);
    runs[i] = bytesOf(wav);
  }
  std::set<std::string> names;  // the sounds and the save folder, no temporary file
  for (const auto& e : fs::directory_iterator(dir.path())) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"run0.wav", "run1.wav", "save"}));
  // Compared inside EXPECT_TRUE so that a mismatch does not print two whole sound files.
  EXPECT_TRUE(runs[0] == runs[1]);
  auto clip = decodeWav(runs[0]);
  ASSERT_TRUE(clip.ok()) << clip.error().message;
  EXPECT_EQ(clip->sampleRate, 44100);
  // 4 seconds at 44100 samples each make 176400 values, one per sample period.
  EXPECT_EQ(clip->samples.size(), 4u * 44100u);
  // Two silent files would pass the checks above.
  EXPECT_TRUE(std::any_of(clip->samples.begin(), clip->samples.end(), [](float s) { return s != 0; }));
}

TEST(AudioOut, AnUnwritableFileFailsTheRunNamingIt) {
  test::TempFolder dir;
  // The missing parent folder causes the failure, and the run must not create it.
  fs::path wav = dir.path() / "no-such-folder" / "out.wav";
  testing::internal::CaptureStderr();
  int status = runSession(offscreenRun(dir.path(), wav.string()));
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(status, 1);
  EXPECT_NE(err.find("--audio-out " + wav.string() + ": cannot use the folder " + wav.parent_path().string() +
                     ": No such file or directory"),
            std::string::npos)
      << err;
  EXPECT_FALSE(fs::exists(wav.parent_path()));
}

}  // namespace
}  // namespace ra
