#include "game/Managers/NetworkErrorHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StartupHooks.h"
#include "engine/reflect/TypeRegistry.h"

namespace game {

engine::Ref<NetworkErrorHandler> NetworkErrorHandler::_instance;
const bool NetworkErrorHandler::registered_ = NetworkErrorHandler::RegisterHooks();

bool NetworkErrorHandler::RegisterHooks() {
    engine::StartupHooks::Register(engine::StartupStage::AfterFirstSceneBuilt,
                                   &NetworkErrorHandler::GenerateInstance);
    engine::StaticState::OnReset([] { _instance = engine::Ref<NetworkErrorHandler>(); });
    return true;
}

NetworkErrorHandler& NetworkErrorHandler::Instance() {
    if (!_instance) {
        GenerateInstance();
    }
    return *_instance;
}

void NetworkErrorHandler::GenerateInstance() {
    if (_instance) {
        return;
    }
    engine::GameObject* object = engine::GameObject::Create("NetworkErrorChecker");
    _instance = object->AddComponent<NetworkErrorHandler>();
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
