#pragma once

#include "engine/app/HeadlessApplication.h"
#include "engine/scene/Scene.h"
#include "library/online/PlayFabManager.h"
#include "library/persistence/PreferencesManager.h"
#include "tests/common/PreferencesTestKeys.h"
#include "tests/common/TempDirectory.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace TestSupport {

// Header only: for test programs that link the online library. A scene holding one initialized backend
// manager with its preferences in a temporary folder, on the transport the test makes. Frames advance
// simulated time; Settle also waits in real time for answers from a server.
class ManagerScene {
public:
    using PlayFabManager = Orvalis::Cloud::PlayfabIntegration::PlayFabManager;
    using MakeTransport =
        std::function<std::unique_ptr<Orvalis::Cloud::PlayfabIntegration::BackendTransport>()>;

    static constexpr float FRAME_SECONDS = 0.1f;

    ManagerScene(MakeTransport makeTransport, Engine::ApplicationOptions options = {},
                 const std::filesystem::path& folder = {})
        : folderPath(folder.empty() ? temp.Path() : folder) {
        PlayFabManager::UseBackend(
            {"TEST", [makeTransport](Engine::Application&) { return makeTransport(); }});
        scene = std::make_unique<Engine::Scene>(std::make_unique<Engine::HeadlessApplication>(options));
        prefs = std::make_unique<Orvalis::Persistence::PreferencesManager>(
            true, Orvalis::Serialization::PersistentDataFolder(folderPath), PreferencesTestKeys());
        manager = &scene->CreateObject("Backend").AddComponent<PlayFabManager>();
        manager->Initialize(*prefs);
        prefs->LoadPreferences();
    }
    ~ManagerScene() {
        scene.reset();
        PlayFabManager::UseBackend({});
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            scene->RunFrame(FRAME_SECONDS);
        }
    }

    // Frames until the manager has nothing open and nothing due soon, waiting for real answers;
    // false when that takes longer than ten seconds.
    bool Settle() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        do {
            scene->RunFrame(FRAME_SECONDS);
            if (!scene->Dispatcher().HasPendingWork(FRAME_SECONDS)) {
                return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        } while (std::chrono::steady_clock::now() < deadline);
        return false;
    }

    double Now() { return scene->Time().RealtimeAsDouble(); }
    const std::filesystem::path& Folder() const { return folderPath; }

    TempDirectory temp;
    std::filesystem::path folderPath;
    std::unique_ptr<Engine::Scene> scene;
    std::unique_ptr<Orvalis::Persistence::PreferencesManager> prefs;
    PlayFabManager* manager = nullptr;
};

} // namespace TestSupport
