#pragma once
// Writes a recording's frames as a video. With Debian's ffmpeg on PATH the raw RGBA frames are
// piped to one ffmpeg (H.264) and the recorded sound is muxed in by a second (AAC); both are
// started without a shell and their exit status is checked. Without ffmpeg the frames become a
// numbered PNG sequence beside the sound's WAV, and the recorder says so. Progress goes to stderr.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "app/player/child_process.h"

namespace engine {
struct RgbaImage;
class SdlAudioMixer;
}  // namespace engine

namespace app {

class VideoRecorder {
 public:
  // path: the video file; fps: its frame rate; expectedFrames: for the progress line (0: none);
  // width x height: the video's size (frames of another size are scaled to it).
  VideoRecorder(const std::filesystem::path& path, int fps, int64_t expectedFrames, int width, int height);
  ~VideoRecorder();

  // Finds ffmpeg (or chooses the PNG sequence) and prepares the work folder; false (with a
  // message on stderr) when nothing can be written.
  bool Open();
  // Adds one frame; false (with a message) once the encoder has failed.
  bool AddFrame(const engine::RgbaImage& frame);
  // Ends the video and adds the sound; false (with a message) when any step failed.
  bool Finish(const engine::SdlAudioMixer* audio);

  bool usesFfmpeg() const { return !_ffmpeg.empty(); }
  int64_t frames() const { return _frames; }
  // Where the PNG sequence goes without ffmpeg.
  std::filesystem::path frameFolder() const;

 private:
  bool StartEncoder(int width, int height);

  std::filesystem::path _path;
  int _fps;
  int64_t _expected;
  int _width, _height;
  std::string _ffmpeg;
  std::filesystem::path _work;  // temporary files (ffmpeg) or the PNG folder
  ChildProcess _encoder;
  int64_t _frames = 0;
  bool _failed = false;
};

}  // namespace app
