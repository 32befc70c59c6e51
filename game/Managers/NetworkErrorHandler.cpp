#include "game/Managers/NetworkErrorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/GameSession.h"

namespace game {

const bool NetworkErrorHandler::registered_ = NetworkErrorHandler::RegisterHooks();

bool NetworkErrorHandler::RegisterHooks() {
    engine::StartupHooks::Register(engine::StartupStage::AfterFirstSceneBuilt,
                                   &NetworkErrorHandler::GenerateInstance);
    return true;
}

bool NetworkErrorHandler::Exists() {
    return static_cast<bool>(GameSession::Current().networkErrorHandler);
}

NetworkErrorHandler& NetworkErrorHandler::Instance() {
    if (!GameSession::Current().networkErrorHandler) {
        GenerateInstance();
    }
    return *GameSession::Current().networkErrorHandler;
}

void NetworkErrorHandler::GenerateInstance() {
    if (GameSession::Current().networkErrorHandler) {
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("NetworkErrorChecker");
    GameSession::Current().networkErrorHandler = object->AddComponent<NetworkErrorHandler>();
    engine::DontDestroyOnLoad(object);
}

void NetworkErrorHandler::Update() {
    using engine::Application;
    using engine::NetworkReachability;
    if (Application::internetReachability() == NetworkReachability::NotReachable &&
        _lastState != NetworkReachability::NotReachable) {
        OnDisconnectInternet.Raise();
    }
    _lastState = Application::internetReachability();
}

}  // namespace game
