/*
 * Records drawn frames into a video, or into a numbered PNG sequence when ffmpeg is not found.
 * Open() picks the way and prepares the work folder, AddFrame() takes the frames in order, and
 * Finish() adds the sound and reports the result. With ffmpeg, frames go through a pipe into a
 * silent video in the work folder, and a second run writes the final file from it and the sound. A
 * failed frame makes later calls to AddFrame() and Finish() return false.
 */
#include "app/player/video_recorder.h"

#include <fmt/format.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <system_error>

#include "engine/backend/sdl/png_file.h"
#include "engine/backend/sdl/sdl_audio_mixer.h"

namespace app {

namespace fs = std::filesystem;

VideoRecorder::VideoRecorder(const fs::path& path, int fps, int64_t expectedFrames, int width, int height)
    // An absolute path never starts with "-", so ffmpeg cannot take it for an option.
    : _path(fs::absolute(path)), _fps(fps), _expected(expectedFrames), _width(width), _height(height) {}

VideoRecorder::~VideoRecorder() {
  // The encoder writes into the work folder, so it must end before the folder is removed.
  if (_encoder.running()) _encoder.Wait();
  // The PNG folder is the result itself and stays. The error_code form keeps a failed removal from
  // throwing out of the destructor.
  if (usesFfmpeg() && !_work.empty()) {
    std::error_code ignored;
    fs::remove_all(_work, ignored);
  }
}

// For "clips/run.mp4" this is "clips/run_frames".
fs::path VideoRecorder::frameFolder() const {
  return _path.parent_path() / (_path.stem().string() + "_frames");
}

bool VideoRecorder::Open() {
  // A failing encoder closes its pipe: a write must then report, not kill the player.
  std::signal(SIGPIPE, SIG_IGN);
  std::error_code error;
  if (auto found = ChildProcess::FindExecutable("ffmpeg")) {
    _ffmpeg = *found;
    // The process id keeps two players that record at once out of each other's folder.
    _work = fs::temp_directory_path() / fmt::format("redlight-record-{}", ::getpid());
  } else {
    _work = frameFolder();
    std::fprintf(
        stderr,
        "redlight: ffmpeg is not installed (scripts/install-deps installs it); writing the frames as a PNG "
        "sequence to %s instead of %s\n",
        _work.string().c_str(), _path.string().c_str());
  }
  fs::create_directories(_work, error);
  if (!usesFfmpeg() && !error) {
    // Frames of an earlier, longer recording would read as part of this one.
    for (const auto& entry : fs::directory_iterator(_work, error)) {
      const std::string name = entry.path().filename().string();
      if (name.rfind("frame_", 0) == 0 && entry.path().extension() == ".png") fs::remove(entry.path(), error);
    }
  }
  if (error) {
    std::fprintf(stderr, "redlight: cannot create %s: %s\n", _work.string().c_str(), error.message().c_str());
    return false;
  }
  // Checked before recording starts; otherwise a missing folder would show up in the last step,
  // after the frames were encoded.
  if (usesFfmpeg() && !_path.parent_path().empty() && !fs::is_directory(_path.parent_path())) {
    std::fprintf(stderr, "redlight: no folder %s for the video\n", _path.parent_path().string().c_str());
    return false;
  }
  return true;
}

bool VideoRecorder::StartEncoder(int width, int height) {
  // Raw video carries no header, so pixel format, size and rate are given before -i, where they
  // describe the input.
  std::vector<std::string> argv = {_ffmpeg,
                                   "-hide_banner",
                                   "-loglevel",
                                   "error",
                                   "-y",
                                   "-f",
                                   "rawvideo",
                                   "-pix_fmt",
                                   "rgba",
                                   "-video_size",
                                   fmt::format("{}x{}", width, height),
                                   "-framerate",
                                   std::to_string(_fps),
                                   "-i",
                                   "pipe:0",
                                   "-an"};
  // The output keeps the size given to the constructor: 2160x3840 frames for a 1080x1920 video are
  // scaled down.
  if (width != _width || height != _height)
    argv.insert(argv.end(), {"-vf", fmt::format("scale={}:{}:flags=area", _width, _height)});
  // After -i, -pix_fmt describes the output. libx264 takes yuv420p only with an even width and
  // height.
  argv.insert(argv.end(), {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-pix_fmt", "yuv420p",
                           (_work / "video.mp4").string()});
  std::string error;
  if (!_encoder.Start(argv, ChildProcess::Stdin::Pipe, error)) {
    std::fprintf(stderr, "redlight: cannot start %s: %s\n", _ffmpeg.c_str(), error.c_str());
    return false;
  }
  return true;
}

bool VideoRecorder::AddFrame(const engine::RgbaImage& frame) {
  if (_failed) return false;
  if (frame.pixels.empty()) {
    std::fprintf(stderr, "redlight: no frame was drawn to record\n");
    return !(_failed = true);
  }
  if (usesFfmpeg()) {
    // The encoder starts here because its command line needs the size of the first frame. Later
    // frames need the same size, as the raw stream has no marks between frames.
    if (_frames == 0 && !StartEncoder(frame.width, frame.height)) return !(_failed = true);
    if (!_encoder.Write(frame.pixels.data(), frame.pixels.size())) {
      std::fprintf(stderr, "redlight: ffmpeg stopped taking frames (exit code %d)\n", _encoder.Wait());
      return !(_failed = true);
    }
  } else if (!engine::WritePng((_work / fmt::format("frame_{:05}.png", _frames + 1)).string(), frame)) {
    return !(_failed = true);
  }
  ++_frames;
  // Reports after each second of video and at the end: 75 expected frames at 30 fps print at 30,
  // 60 and 75. The carriage return redraws the same line.
  if (_expected > 0 && (_frames % _fps == 0 || _frames == _expected))
    std::fprintf(stderr, "\rrecording: %.1f / %.1f s", static_cast<double>(_frames) / _fps,
                 static_cast<double>(_expected) / _fps);
  return true;
}

bool VideoRecorder::Finish(const engine::SdlAudioMixer* audio) {
  if (_expected > 0) std::fprintf(stderr, "\n");
  if (_failed) return false;
  const fs::path wav = _work / "audio.wav";
  // Sound is optional: no mixer, nothing recorded or a failed write gives a silent result.
  const bool withSound = audio && !audio->recorded().empty() && audio->WriteRecordedWav(wav.string());
  if (!usesFfmpeg()) {
    std::fprintf(stderr, "redlight: wrote %lld frames at %d fps to %s%s\n", static_cast<long long>(_frames),
                 _fps, _work.string().c_str(), withSound ? " with audio.wav" : "");
    return true;
  }
  if (_frames == 0) {
    std::fprintf(stderr, "redlight: no frames were recorded\n");
    return false;
  }
  // The silent video must be complete before the second run reads it.
  if (const int code = _encoder.Wait(); code != 0) {
    std::fprintf(stderr, "redlight: ffmpeg failed to encode the video (exit code %d)\n", code);
    return false;
  }
  std::vector<std::string> argv = {
      _ffmpeg, "-hide_banner", "-loglevel", "error", "-y", "-i", (_work / "video.mp4").string()};
  // -shortest ends the file with the shorter of picture and sound.
  if (withSound) argv.insert(argv.end(), {"-i", wav.string(), "-c:a", "aac", "-b:a", "160k", "-shortest"});
  // The picture is copied, not encoded again; +faststart moves the index to the front, so playback
  // can begin before the whole file has loaded.
  argv.insert(argv.end(), {"-c:v", "copy", "-movflags", "+faststart", _path.string()});
  if (const int code = ChildProcess::Run(argv); code != 0) {
    std::fprintf(stderr, "redlight: ffmpeg failed to write %s (exit code %d)\n", _path.string().c_str(),
                 code);
    return false;
  }
  std::fprintf(stderr, "redlight: wrote %s (%lld frames at %d fps%s)\n", _path.string().c_str(),
               static_cast<long long>(_frames), _fps, withSound ? ", with sound" : "");
  return true;
}

}  // namespace app
