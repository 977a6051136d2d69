/*
 * Sets up and tears down the managers that tests of whole park levels need around a running game
 * session. The constructor creates most of them in m_Park and initialises each as it is made; the
 * destructor ends the games, shuts the managers down in the reverse order and then empties m_Park.
 * Tests start levels through StartGame, which passes straight to m_Game. The audio device factory
 * and the terrain height scale are shared by the whole process, so the destructor sets both again
 * for the next test.
 */
#pragma once

#include "engine/audio/AudioManager/AudioManager.h"
#include "engine/audio/AudioManager/AudioManagerPlatform.h"
#include "engine/core/Singleton/OwnedManager.h"
#include "engine/gui/GUIManager/GUIManager.h"
#include "engine/light/LightManager/LightManager.h"
#include "engine/particle/ParticleManager/ParticleManager.h"
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"
#include "engine/project/ProjectManager/ProjectManager.h"
#include "engine/terrain/TerrainManager/TerrainManager.h"
#include "engine/terrain/interfaces/TerrainHeightScale.h"
#include "engine/water/WaterManager/WaterManager.h"
#include "game/core/tests/GameSession.h"
#include "platform/audio/Device.h"

namespace Tamber::Testing {

// The game session with the managers a park's scene projects reach, as the
// program has them: vegetation, terrain, water, the GUI, particles, sound on
// the null device and the projects. Games end before the park's managers
// shut down, the game session's own managers last.
class tbParkSession {
public:
    tbParkSession() {
        // Reached through its instance and not created in m_Park, so m_Park.Clear() does not cover
        // it.
        Light::tbLightManager::GetInstance()->Initialize();
        m_Park
            .Create<ProceduralGardens::tbIProceduralGardensManager,
                    ProceduralGardens::tbProceduralGardensManager>()
            ->Initialize();
        m_Park.Create<Terrain::tbTerrainManager>()->Initialize();
        m_Park.Create<Water::tbWaterManager>()->Initialize();
        m_Park.Create<GUI::tbGUIManager>()->Init();
        m_Park.Create<Particle::tbParticleManager>()->Initialize();
        // Set before the audio manager exists, so its set-up already finds the null device.
        platform::audio::SetDeviceFactory(platform::audio::MakeNullDevice);
        m_Park.Create<Audio::tbAudioManager, Audio::tbAudioManagerPlatform>()->Initialize();
        m_Park.Create<Project::tbProjectManager>()->Init();
    }
    ~tbParkSession() {
        Tamber* root = m_Game.Root();
        // Looks the name up afresh after each deletion, so several games in a row all end; the
        // loop stops when none is found.
        while (tbIProcess* game = root->FindProcess(L"Game Instance")) {
            root->DeleteProcess(game, 0);
        }
        Project::tbProjectManager::GetInstance()->Shutdown();
        Audio::tbAudioManager::GetInstance()->Shutdown();
        platform::audio::SetDeviceFactory({});
        Particle::tbParticleManager::GetInstance()->Shutdown();
        GUI::tbGUIManager::GetInstance()->Shutdown();
        Water::tbWaterManager::GetInstance()->Shutdown();
        Terrain::tbTerrainManager::GetInstance()->Shutdown();
        ProceduralGardens::tbIProceduralGardensManager::GetInstance()->Shutdown();
        Light::tbLightManager::GetInstance()->Shutdown();
        // Comes after every Shutdown, since those calls still reach the managers through their
        // instances.
        m_Park.Clear();
        Terrain::TerrainHeightScale = 1.0f;
    }
    tbParkSession(const tbParkSession&) = delete;
    tbParkSession& operator=(const tbParkSession&) = delete;

    tbGame* StartGame(const std::wstring& folder, const std::wstring& mode, bool withOpening = false) {
        return m_Game.StartGame(folder, mode, withOpening);
    }
    Tamber* Root() const { return m_Game.Root(); }

private:
    // Declared before m_Park, so it is constructed first and destroyed last.
    tbGameSession m_Game;
    tbManagerOwner m_Park;
};

}  // namespace Tamber::Testing
