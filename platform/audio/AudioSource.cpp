/*
 * Connects a scene component to the mixer: settings name a clip, Play loads it and starts a voice,
 * and Stop ends that voice. The source holds at most one voice id at a time, with 0 for none. The
 * registration function at the end exposes Play and Stop as actions and supplies the loader that
 * turns a WAV file into the clip Play asks for.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentSettings.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/FileIo.h"
#include "platform/storage/Resources.h"

namespace engine {

void AudioSource::Configure(const ComponentSettings& settings) {
  // Current field values serve as the fallbacks here and below.
  clipPath = settings.GetString("clip", clipPath);
  volume = std::clamp(settings.GetFloat("volume", volume), 0.0f, 1.0f);
  loop = settings.GetBool("loop", loop);
  playOnAwake = settings.GetBool("playOnAwake", playOnAwake);
}

void AudioSource::Awake() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Play() {
  // Loaded at the first Play and kept, so later plays reuse the same samples.
  if (!clip_ && !clipPath.empty()) clip_ = engine().resources().Load<AudioClip>(clipPath);
  if (!clip_) return;  // the resource store has logged the missing clip
  // Ends the previous voice before its id is overwritten; otherwise a loop would go on with
  // nothing left to stop it.
  Stop();
  voice_ = engine().audio().Play(clip_, volume, loop);
  ++playCount_;
}

void AudioSource::Stop() {
  // A one-shot voice may have ended by itself while its id is still held. That is harmless, as the
  // mixer counts ids upwards and finds nothing to erase.
  if (voice_ == 0) return;
  engine().audio().Stop(voice_);
  voice_ = 0;
}

// The mixer has to be asked as well, because `voice_` is not reset when a clip runs out.
bool AudioSource::isPlaying() const { return voice_ != 0 && engine().audio().IsPlaying(voice_); }

void AudioSource::DumpObjectState(nlohmann::json& dump) const {
  dump["clip"] = clipPath;
  dump["isPlaying"] = isPlaying();
  dump["playCount"] = playCount_;
}

void RegisterAudioComponents(ComponentRegistry& registry, Resources& resources) {
  registry.Register<AudioSource>()
      .Action("Play", [](AudioSource& source) { source.Play(); })
      .Action("Stop", [](AudioSource& source) { source.Stop(); });
  resources.RegisterLoader<AudioClip>([](Resources& store, const std::string& path) -> std::shared_ptr<AudioClip> {
    const auto file = store.FindFile(path, {".wav"});
    if (!file) return nullptr;
    const auto bytes = ReadFileBytes(*file);
    std::string error;
    auto clip = bytes ? DecodeWav(*bytes, &error) : std::nullopt;
    if (!clip) {
      // `error` is filled only by DecodeWav, so an unreadable file needs its own message.
      store.WarnOnce(path, bytes ? error : "cannot be read");
      return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(*clip));
  });
}

}  // namespace engine
