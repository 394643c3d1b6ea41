// The voice of a streamed clip: a few device buffers queued on the source, which the audio system's feeder thread
// refills with the next chunk as the device plays each out, so that the music plays on while the program's loop
// sleeps. Looping goes back to the clip's first frame inside the chunk. Internal to the audio folder.
//
// The source's operations run on the main thread, the feeding on the feeder's (or, for a loopback system, on the
// thread that renders); a lock keeps them apart.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orbisk::engine {

class AudioClip;
class AudioDecoder;

namespace detail {

struct AudioCore;

class AudioStream {
 public:
  static constexpr int kBuffers = 4;
  static constexpr double kChunkSeconds = 0.25;

  // On the voice `source` of the core's device. Main thread. The voice's source keeps the core; the stream, which
  // the feeder may hold a moment longer, only points at it and touches it no more once detached.
  AudioStream(AudioCore& core, uint32_t source, std::shared_ptr<const AudioClip> clip);
  ~AudioStream();
  AudioStream(const AudioStream&) = delete;
  AudioStream& operator=(const AudioStream&) = delete;

  // From the first frame: the queue is filled and the voice plays, unless `paused`.
  void Start(bool paused);
  void Stop();
  void Pause();
  void Resume();
  void SetLoop(bool loop);
  // Told to play and not yet played out (a paused stream still plays).
  bool IsPlaying() const;
  // The position in the clip, in clip seconds.
  double Time() const;
  // Main thread, before the voice goes: the device's buffers go back and feeding ends.
  void Detach();

  // Refills the buffers the device has played out and starts the voice again after a starved stretch. Any thread
  // whose current device context is the core's.
  void Feed();

 private:
  // Decodes the next chunk into `buffer`; false at the end of a clip that does not loop.
  bool Fill(uint32_t buffer);
  void Unqueue();

  AudioCore* _core;
  std::shared_ptr<const AudioClip> _clip;
  std::unique_ptr<AudioDecoder> _decoder;
  uint32_t _source;
  uint32_t _buffers[kBuffers] = {};
  std::vector<int16_t> _chunk;
  mutable std::mutex _lock;
  bool _attached = true;
  bool _playing = false;  // told to play, not yet played out
  bool _paused = false;
  bool _ended = false;  // the decoder has given its last frame
  bool _loop = false;
  int64_t _framesDone = 0;  // of buffers played out since the start
  int64_t _framesQueued = 0;
};

// The thread that feeds every stream of one device, a tenth of a second apart; gone with its core.
class AudioFeeder {
 public:
  explicit AudioFeeder(void* context);
  ~AudioFeeder();
  AudioFeeder(const AudioFeeder&) = delete;
  AudioFeeder& operator=(const AudioFeeder&) = delete;

  void Add(const std::shared_ptr<AudioStream>& stream);
  void Remove(const AudioStream* stream);
  // Feeds every stream now on the calling thread (the loopback system's rendering).
  void FeedNow();

 private:
  void Run(void* context);

  std::mutex _lock;
  std::condition_variable _wake;
  std::vector<std::weak_ptr<AudioStream>> _streams;
  bool _stopping = false;
  std::thread _thread;
};

}  // namespace detail
}  // namespace orbisk::engine
