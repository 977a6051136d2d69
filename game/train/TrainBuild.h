#pragma once

#include <memory>
#include <string>

#include "engine/core/EventManager/Delegate.h"
#include "game/train/TrainRecords.h"

namespace Tamber {

class tbEventManager;
class tbIQuadTree;

// Where a train is built: the level's quad tree and world, the texture whose
// parts reflect the level's sky cube under `levelFolder`, and what the
// parts' boxes call when they touch something.
struct tbTrainSite {
    tbIQuadTree* quadTree = nullptr;
    tbEventManager* world = nullptr;
    std::wstring frameTexture;
    std::wstring levelFolder;
    tbDelegate onHit;
};

// The follow spline every train rides on, and where it starts.
inline constexpr const wchar_t* kTrainFollowSplineName = L"Train 1 Follow Spline";
inline constexpr float kTrainStartDistance = 77.0f;

// Builds every part of `desc` (material, mesh, instance, box, follow node),
// the follow spline that carries them, and, when an audio manager runs, the
// train's sounds. Parts sharing a model share its mesh; parts sharing a
// texture share its material. The boxes start kinematic: the track carries
// them.
std::unique_ptr<tbTrain> BuildTrain(const tbTrainDesc& desc, const tbTrainSite& site);

// The texture's normal map: "N" before its ".tga".
std::wstring NormalMapName(const std::wstring& texture);

}  // namespace Tamber
