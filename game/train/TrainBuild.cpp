/*
 * Turns a train description into live engine objects. Each part gets its material, mesh, instance,
 * physics box and follow node, and is then filed by kind for animation. The train's part list owns
 * the parts, while the animation records and the follow spline hold plain pointers to them. The
 * order matters: the spline is made once all parts exist, and the sounds come last because they
 * follow the first part's instance.
 */
#include "game/train/TrainBuild.h"

#include <vector>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/audio/Sound/ISound.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Root/Tamber.h"
#include "engine/material/MaterialDescription/MaterialDescription.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "platform/math/Vector.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr int kShadowLight = 0;
constexpr int kShadowReceiver = 1;
constexpr float kPartMass = 1.0f;
constexpr float kSoundMinDistance = 20.0f;
constexpr float kSoundMaxDistance = 200.0f;

// The material is registered under the texture's own name, the same name BuildPart hands to
// CreateStaticMesh, so this has to run before the mesh is made. Only an exact match with the
// site's frame texture selects the reflecting shaders, which take the cube map as a third texture.
void MakePartMaterial(const std::wstring& texture, const tbTrainSite& site) {
    const std::wstring normalMap = NormalMapName(texture);
    const bool reflecting = texture == site.frameTexture;
    const Material::tbMaterialDescription description =
        reflecting ? Material::tbMaterialDescription(
                         std::vector<std::wstring>{texture, normalMap,
                                                   site.levelFolder + L"\\Textures\\Steel\\Cref_track.dds"},
                         L"CREF Bumped Vertex Shader", L"CREF Bumped Pixel Shader")
                   : Material::tbMaterialDescription(texture, normalMap, L"Bumped Vertex Shader",
                                                     L"Bumped Pixel Shader");
    Material::tbIMaterialManager::GetInstance()->CreateMaterialFromDescription(
        texture, description, kShadowLight, kShadowReceiver, 0, nullptr);
}

// The number keeps names apart when several parts share a model: model "Car" with number 3 gives
// "Car Instance 3" and "Car PhysicsBox3". The returned part holds plain pointers to its mesh,
// instance and box.
std::unique_ptr<tbTrainPart> BuildPart(const tbTrainPartDesc& desc, int number, const tbTrainSite& site) {
    MakePartMaterial(desc.texture, site);
    tbIStaticMesh* mesh = tbIMeshManager::GetInstance()->CreateStaticMesh(desc.model, desc.model,
                                                                          desc.texture, nullptr, 0, nullptr);
    // A static mesh's groups are static groups.
    static_cast<tbIStaticGroup*>(mesh->GetMeshGroup(0))->SetGroupValueA(1);
    const std::wstring numbered = std::to_wstring(number);
    tbInstance* instance =
        mesh->CreateInstance(desc.model + L" Instance " + numbered, {}, {1.0f, 1.0f, 1.0f}, {}, 0);
    site.quadTree->InsertNode(instance);
    // The box takes its size from the instance's bounds, so the instance must exist first. Bounds
    // from (-1, 0, -2) to (1, 3, 2) give a box of 2 by 3 by 4.
    const pm::Box& bounds = instance->GetBoundingBox();
    Physics::tbIPhysicsBox* box = Physics::tbIPhysicsManager::GetInstance()->CreateBox(
        desc.model + L" PhysicsBox" + numbered, bounds.max - bounds.min, kPartMass, true, instance, false,
        nullptr);
    box->SetPosition(instance->GetPosition());
    site.world->QueueRegisterEvents(dynamic_cast<tbIProcess*>(box));
    box->SetCollisionCallback(site.onHit);
    box->SetCategoryBits(kTrainCategoryBits);
    box->SetCollideBits(kTrainCollideBits);
    box->SetKinematic(true);

    auto part = std::make_unique<tbTrainPart>();
    // This node is separate from the visible instance; stunt detection reads the train's direction
    // and up vector from the first part's node.
    part->node = Tamber::GetInstance()->CreateNode(desc.model + L" FollowSplineNode " + numbered);
    part->spacing = desc.spacing;
    part->offset = desc.offset;
    part->mesh = mesh;
    part->instance = instance;
    part->box = box;
    part->kind = desc.kind;
    return part;
}

tbInstance* BuildSound(const tbTrainSoundDesc& desc, Audio::tbIAudioManager& audio, tbINode* follow,
                       const tbTrainSite& site) {
    Audio::tbISound* sound = audio.CreateSound(desc.file, desc.file, nullptr, 0, nullptr);
    tbInstance* instance = sound->CreateInstance(desc.file + L" Instance", {}, {1.0f, 1.0f, 1.0f}, {}, 0);
    // If the first element is not a sound element, the distances and the follow node are left
    // unset, but the instance is still registered and returned.
    if (auto* element = dynamic_cast<Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0))) {
        element->SetMinDistance(kSoundMinDistance);
        element->SetMaxDistance(kSoundMaxDistance);
        element->SetFollowNode(follow);
    }
    site.world->QueueRegisterEvents(dynamic_cast<tbIProcess*>(instance));
    return instance;
}

}  // namespace

// Splits at the last ".tga", so "car.tga" becomes "carN.tga". The match is case-sensitive, and a
// name without the extension comes back unchanged, which makes the texture serve as its own normal
// map.
std::wstring NormalMapName(const std::wstring& texture) {
    const std::size_t extension = texture.rfind(L".tga");
    if (extension == std::wstring::npos) {
        return texture;
    }
    return texture.substr(0, extension) + L"N" + texture.substr(extension);
}

std::unique_ptr<tbTrain> BuildTrain(const tbTrainDesc& desc, const tbTrainSite& site) {
    auto train = std::make_unique<tbTrain>();
    // Counts across all parts rather than per model, so no two parts of a train share a number.
    int number = 0;
    for (const tbTrainPartDesc& partDesc : desc.parts) {
        std::unique_ptr<tbTrainPart> part = BuildPart(partDesc, number++, site);
        auto animated = std::make_unique<tbAnimatedPart>();
        animated->instance = part->instance;
        animated->box = part->box;
        animated->rate = partDesc.rate;
        // Taken before the part is moved into the list below. Moving the unique_ptr does not move
        // the part itself, so the pointer stays good for as long as the train keeps the part.
        animated->part = part.get();
        animated->offset = partDesc.offset;
        switch (partDesc.kind) {
            case kTrainBody:
                train->bodies.push_back(std::move(animated));
                break;
            case kTrainWheel:
                train->wheels.push_back(std::move(animated));
                break;
            case kTrainHarness:
                train->harnesses.push_back(std::move(animated));
                break;
            // A part of another kind gets no animation record, as the one just made is dropped at
            // the end of the pass. It still joins the part list and rides the spline.
            default:
                break;
        }
        train->parts.push_back(std::move(part));
    }
    // The followers keep the order of the description, so the first part described is the first on
    // the spline. They are borrowed pointers, so the parts must outlive the spline's use of them.
    std::vector<tbFollowSplineInstance*> followers;
    followers.reserve(train->parts.size());
    for (const std::unique_ptr<tbTrainPart>& part : train->parts) {
        followers.push_back(part.get());
    }
    train->follower = tbISplineManager::GetInstance()->CreateFollowSpline(
        kTrainFollowSplineName, {}, followers, 0, kTrainStartDistance, 0.0f, 0, nullptr);
    // Each sound follows the first part, so an empty train must skip this block: front() on an
    // empty list is undefined. Without an audio manager the train is simply silent.
    if (Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
        audio != nullptr && !train->parts.empty()) {
        for (const tbTrainSoundDesc& sound : desc.sounds) {
            train->sounds.push_back(BuildSound(sound, *audio, train->parts.front()->instance, site));
        }
    }
    return train;
}

}  // namespace Tamber
