/*
 * Keeps long clips playing from a small set of device buffers: Fill decodes a chunk and queues it,
 * and Feed takes back played chunks, counts their frames and fills them again. Each stream's lock
 * guards its state between the caller's thread and the feeder's. Start resets and fills the queue,
 * while Detach ends the stream for good and frees its buffers. AudioFeeder feeds its streams about
 * every 100 ms on its own thread or, made without a context, only when FeedNow is called.
 */
#include "engine/audio/audio_stream.h"

#include <AL/al.h>
#include <AL/alc.h>
#define AL_ALEXT_PROTOTYPES
#include <AL/alext.h>

#include <algorithm>
#include <chrono>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_core.h"

namespace orbisk::engine::detail {

AudioStream::AudioStream(AudioCore& core, uint32_t source, std::shared_ptr<const AudioClip> clip)
    : _core(&core), _clip(std::move(clip)), _decoder(_clip->OpenDecoder()), _source(source) {
  _chunk.resize(static_cast<size_t>(kChunkSeconds * _clip->SampleRate()) * static_cast<size_t>(_clip->Channels()));
  _core->MakeCurrent();
  alGenBuffers(kBuffers, _buffers);
}

// Frees no device buffers, so Detach has to come first. The last reference may be dropped on the
// feeder's thread, after the voice is gone.
AudioStream::~AudioStream() = default;

void AudioStream::Unqueue() {
  alSourceStop(_source);
  // Setting buffer 0 empties the whole queue, unplayed chunks included, but needs a stopped
  // source.
  alSourcei(_source, AL_BUFFER, 0);
  _framesQueued = 0;
}

// Queues one chunk, or returns false when nothing is left. Wanting 1000 frames with 300 left, a
// looping clip reads 300, rewinds and takes 700 more; without a loop the chunk is queued with 300.
bool AudioStream::Fill(uint32_t buffer) {
  if (!_decoder || _ended) return false;
  const int channels = _clip->Channels();
  const int64_t wanted = static_cast<int64_t>(_chunk.size()) / channels;
  int64_t filled = 0;
  bool rewound = false;
  while (filled < wanted) {
    const int64_t read = _decoder->Read(_chunk.data() + filled * channels, wanted - filled);
    if (read > 0) {
      filled += read;
      rewound = false;
      continue;
    }
    // The end: a looping clip goes on from its start (once, for a clip with no frames at all).
    if (!_loop || rewound) {
      _ended = true;
      break;
    }
    _decoder->Rewind();
    rewound = true;
  }
  if (filled == 0) return false;
  alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, _chunk.data(),
               static_cast<ALsizei>(filled * channels * static_cast<int64_t>(sizeof(int16_t))), _clip->SampleRate());
  ALuint id = buffer;
  alSourceQueueBuffers(_source, 1, &id);
  _framesQueued += filled;
  return true;
}

void AudioStream::Start(bool paused) {
  std::lock_guard guard(_lock);
  if (!_attached) return;
  _core->MakeCurrent();
  Unqueue();
  if (_decoder) _decoder->Rewind();
  _ended = false;
  _framesDone = 0;
  _paused = paused;
  _playing = true;
  for (uint32_t buffer : _buffers) {
    if (!Fill(buffer)) break;
  }
  if (!paused) alSourcePlay(_source);
}

void AudioStream::Stop() {
  std::lock_guard guard(_lock);
  if (!_attached) return;
  _core->MakeCurrent();
  Unqueue();
  _playing = false;
  _paused = false;
}

void AudioStream::Pause() {
  std::lock_guard guard(_lock);
  if (!_attached) return;
  _paused = true;
  _core->MakeCurrent();
  alSourcePause(_source);
}

void AudioStream::Resume() {
  std::lock_guard guard(_lock);
  if (!_attached) return;
  _paused = false;
  if (!_playing) return;
  _core->MakeCurrent();
  alSourcePlay(_source);
}

void AudioStream::SetLoop(bool loop) {
  std::lock_guard guard(_lock);
  _loop = loop;
  // A clip whose last chunk is queued already goes on from its start with the next one.
  if (loop && _ended && _playing) _ended = false;
}

bool AudioStream::IsPlaying() const {
  std::lock_guard guard(_lock);
  if (!_attached || !_playing) return false;
  // While frames are left to decode, a stopped voice has only run dry and Feed restarts it, so the
  // device's state counts only after the end.
  if (!_ended || _paused) return true;
  _core->MakeCurrent();
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  return state != AL_STOPPED;
}

double AudioStream::Time() const {
  std::lock_guard guard(_lock);
  if (!_attached || !_playing) return 0;
  _core->MakeCurrent();
  ALint offset = 0;
  alGetSourcei(_source, AL_SAMPLE_OFFSET, &offset);
  // `_framesDone` counts chunks handed back, the offset those still queued. At 470000 + 20000
  // frames of a 480000 frame clip, a loop stands at 10000 and a single play is held at 480000.
  int64_t frame = _framesDone + offset;
  const int64_t length = _clip->Frames();
  if (length > 0) frame = _loop ? frame % length : std::min(frame, length);
  return static_cast<double>(frame) / _clip->SampleRate();
}

void AudioStream::Detach() {
  std::lock_guard guard(_lock);
  if (!_attached) return;
  _attached = false;
  _playing = false;
  _core->MakeCurrent();
  Unqueue();
  alDeleteBuffers(kBuffers, _buffers);
}

// Does not call MakeCurrent, so the caller needs the context set, as Run does for its thread.
void AudioStream::Feed() {
  std::lock_guard guard(_lock);
  if (!_attached || !_playing) return;
  ALint processed = 0;
  alGetSourcei(_source, AL_BUFFERS_PROCESSED, &processed);
  for (ALint i = 0; i < processed; ++i) {
    ALuint buffer = 0;
    alSourceUnqueueBuffers(_source, 1, &buffer);
    ALint bytes = 0;
    // Read before Fill, which overwrites the buffer and its size.
    alGetBufferi(buffer, AL_SIZE, &bytes);
    const int64_t frames = bytes / (2 * _clip->Channels());
    _framesDone += frames;
    _framesQueued -= frames;
    Fill(buffer);
  }
  // Has to follow the loop: a stopped voice counts its whole queue as processed, and playing it
  // before the refill would repeat old chunks.
  ALint state = AL_STOPPED;
  alGetSourcei(_source, AL_SOURCE_STATE, &state);
  // Starved (the feeding came late): the voice stopped with chunks still to play; it goes on from there.
  if (state == AL_STOPPED && !_paused && _framesQueued > 0) alSourcePlay(_source);
}

// ---- AudioFeeder

AudioFeeder::AudioFeeder(void* context) {
  if (context) _thread = std::thread([this, context] { Run(context); });
}

AudioFeeder::~AudioFeeder() {
  {
    std::lock_guard guard(_lock);
    // Set under the lock, so Run cannot miss the wake between its check and its sleep.
    _stopping = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
}

void AudioFeeder::Add(const std::shared_ptr<AudioStream>& stream) {
  std::lock_guard guard(_lock);
  _streams.push_back(stream);
}

void AudioFeeder::Remove(const AudioStream* stream) {
  std::lock_guard guard(_lock);
  std::erase_if(_streams, [stream](const std::weak_ptr<AudioStream>& weak) {
    auto alive = weak.lock();
    return !alive || alive.get() == stream;
  });
}

void AudioFeeder::FeedNow() {
  std::vector<std::weak_ptr<AudioStream>> streams;
  {
    std::lock_guard guard(_lock);
    // Copied so that Add and Remove need not wait while chunks are decoded.
    streams = _streams;
  }
  for (const auto& weak : streams) {
    if (auto stream = weak.lock()) stream->Feed();
  }
}

void AudioFeeder::Run(void* context) {
  // The feeding speaks to this device whatever context the main thread has made current.
  alcSetThreadContext(static_cast<ALCcontext*>(context));
  std::unique_lock guard(_lock);
  while (!_stopping) {
    _wake.wait_for(guard, std::chrono::milliseconds(100), [this] { return _stopping; });
    if (_stopping) break;
    // FeedNow takes this lock itself.
    guard.unlock();
    FeedNow();
    guard.lock();
  }
  guard.unlock();
  alcSetThreadContext(nullptr);
}

}  // namespace orbisk::engine::detail
