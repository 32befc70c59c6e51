#include "game/Managers/SoundManager.h"

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameSession.h"

namespace game {

SoundManager& SoundManager::Instance() {
    if (!GameSession::Current().soundManager) {
        engine::GameObject* object = engine::GameObject::Create("SoundManager");
        // Awake runs inside AddComponent and stores the new manager as the instance.
        GameSession::Current().soundManager = object->AddComponent<SoundManager>();
        engine::DontDestroyOnLoad(object);
    }
    return *GameSession::Current().soundManager;
}

void SoundManager::Awake() {
    GameSession::Current().soundManager = this;
    engine::AudioSource* source = gameObject().AddComponent<engine::AudioSource>();
    source->loop = true;
    _audioSource = source;
}

engine::AudioSource* SoundManager::Source() const {
    engine::AudioSource* source = _audioSource.get();
    if (source == nullptr) {
        engine::Log::Error("SoundManager on \"" + gameObject().Path() +
                           "\": its audio source has been removed; nothing plays");
    }
    return source;
}

bool SoundManager::Mute() const {
    const engine::AudioSource* source = _audioSource.get();
    return source != nullptr && source->mute;
}

void SoundManager::SetMute(bool mute) {
    if (engine::AudioSource* source = Source()) {
        source->SetMute(mute);
    }
}

void SoundManager::SetBgm(std::shared_ptr<engine::AudioClip> clip) {
    if (engine::AudioSource* source = Source()) {
        source->clip = std::move(clip);
        source->Play();
    }
}

void SoundManager::PlayEffectSound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (engine::AudioSource* source = Source()) {
        source->PlayOneShot(clip);
    }
}

}  // namespace game
