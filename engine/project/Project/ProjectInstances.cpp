/*
 * Turns one placement record of a scene into a live instance, and that instance's child models
 * into further instances below it. BuildInstance drives the work: PreparePlacement decides whether
 * the placement is built and adjusts its record in place, FindEntity looks up the mesh, billboard
 * or branch by model name, and BuildElements then hangs lights, emitters, bodies, controllers and
 * sounds on each element. The entities, sounds and radar are looked up rather than made here, so
 * they have to exist first. Emitters, bodies, controllers and batched billboards are queued on the
 * event manager, while other instances go into the quad tree. The Ferris count is shared by every
 * project in the program, and the instance number belongs to one project.
 */
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <unordered_set>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/audio/AudioManager/IAudioManager.h"
#include "engine/audio/Sound/Sound.h"
#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/audio/SoundElement/SoundElement.h"
#include "engine/core/Element/Element.h"
#include "engine/core/Element/Group.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/EventManager/Delegate.h"
#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/Random.h"
#include "engine/gui/Radar/IRadar.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/light/ILightManager.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/Mesh/IMeshData.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/mesh/StaticMeshData/IStaticMeshData.h"
#include "engine/mesh/StaticMeshData/StaticMeshVertex.h"
#include "engine/particle/ParticleEmitter/IParticleEmitter.h"
#include "engine/particle/ParticleManager/IParticleManager.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/physics/PhysicsManager/IPhysicsManager.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "engine/project/Project/Project.h"
#include "engine/project/SceneFile/SceneRecordImages.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "platform/os/LittleEndian.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Project {
namespace {

namespace pm = platform::math;

// Model kinds as the model record stores them. FindEntity treats a kind other than static mesh or
// billboard as a branch, and leaves are skipped as children before any recursion.
constexpr int kKindStaticMesh = 2;
constexpr int kKindBillboard = 3;
constexpr int kKindTree = 4;
constexpr int kKindLeaves = 7;

// Trees stand on the flat ground's height when there is no terrain.
constexpr float kGroundWithoutTerrain = 60.0f;
// The trees whose trunk measure lifts them, and the one that stands 2 lower.
constexpr std::array<std::wstring_view, 5> kMeasuredTrees = {L"SmallTree", L"MediumTree", L"MediumTree2",
                                                             L"PurpleTree", L"LargeTree"};
// This tree is also in kMeasuredTrees, so it gets the enlarged scale, the trunk lift and then the
// drop. The enlargement does not feed into the lift, which is worked out from the branch record
// alone.
constexpr std::wstring_view kLargeTree = L"LargeTree";
constexpr float kLargeTreeScale = 1.3f;
constexpr float kLargeTreeDrop = 2.0f;
// The trees whose scale grows by a random amount in each axis.
constexpr std::array<std::wstring_view, 2> kGrowingTrees = {L"SmallTree", L"PurpleTree"};
// Of the Ferris wheel lights, every third placement is built.
constexpr std::wstring_view kFerrisLights = L"FerrisLF";
constexpr int kFerrisEvery = 3;
// A tree of this name builds no child models.
constexpr std::wstring_view kChildlessTree = L"PerimeterTree";

// The model record's controller kind; 2 makes hover tanks of tag-2 boxes.
constexpr std::size_t kModelControllerKind = 844;
constexpr int kHoverTankController = 2;
constexpr std::int32_t kHoverTankTag = 2;
constexpr std::int32_t kRadarTag = 1;

// The mesh record's body kinds.
constexpr float kMeshBody = 105.0f;
// The kind is stored as a float but compared with ==, which is exact here because small whole
// numbers have exact float values.
constexpr float kCylinderBody = 104.0f;
constexpr float kStaticBoxBody = 101.0f;
constexpr float kDynamicBoxBody = 102.0f;
constexpr float kDynamicBoxBody2 = 103.0f;
constexpr float kBodyMass = 1.0f;

// A light record's colour and position, handed to the point light.
constexpr std::size_t kLightColour = 156;
// Both offsets start three consecutive 4-byte floats: the colour fills 156, 160 and 164, so the
// position follows directly at 168.
constexpr std::size_t kLightPosition = 168;

// Fragment types: 1 makes no emitter, 2 one that starts inactive.
constexpr int kIgnoredFragment = 1;
constexpr int kInactiveFragment = 2;
// The fragment models whose pieces land on the ground: their mesh records'
// fragment setting is 32, every other fragment model's 0.
constexpr std::array<std::wstring_view, 22> kGroundedFragments = {
    L"PlaygroundFrag",     L"WMFrag",
    L"WMFanFrag",          L"DinoFrag",
    L"CanonFrag",          L"SeamonsterFrag",
    L"LighthouseFrag",     L"LighthouseRailingFrag",
    L"BiplaneFrag",        L"BiplaneGroundFrag",
    L"BiplaneRailingFrag", L"BiplaneTowerFrag",
    L"BiplaneTower2Frag",  L"SRSupportFrag",
    L"SRArmFrag",          L"SRRailingFrag",
    L"SRGroundFrag",       L"BurgerBurgerFrag",
    L"BurgerShopFrag",     L"WallParticles 1",
    L"WallParticles 2",    L"VWallFrag"};
constexpr int kGroundedFragmentSetting = 32;

// Lives for the whole program, not per project. A count of 1 or 2 left by one scene carries into
// the next and shifts which of its Ferris lights are built, which is why a reset exists.
int s_FerrisCount = 0;

float GetF32(const tbImage& image, std::size_t offset) {
    return platform::os::GetFloat(image.data() + offset);
}

// Matches the whole name and its case, so "LargeTree" does not match "LargeTree2". The Ferris
// lights are matched by substring instead.
template <std::size_t N>
bool Contains(const std::array<std::wstring_view, N>& names, std::wstring_view name) {
    return std::ranges::find(names, name) != names.end();
}

// A random amount from 0 up to 0.999, so a growing tree gains less than 1 on each axis. Each call
// takes one number from the shared generator, so adding or dropping calls changes every later
// draw.
float Draw() {
    return static_cast<float>(Rand()) / static_cast<float>(kRandMax) * 0.999f;
}

// The root branch's length times its radius ratio: the trunk measure that
// lifts a tree and scales its static-mesh children.
float TrunkMeasure(const tbScene& scene, const tbModelImages& images) {
    // The index comes from the model's raw record and is used unchecked, so call this just for
    // models whose record names a tree of this scene.
    const auto tree = static_cast<std::size_t>(GetI32(images.image, kModelTreeIndex));
    const ProceduralGardens::tbBranchRecord* root = scene.trees[tree]->root.get();
    // A tree without a root branch measures 0: it gets no lift, and a static-mesh child of it is
    // scaled to 0.
    if (root == nullptr) {
        return 0.0f;
    }
    // For example, a radius ratio of 0.5 and a length of 10 give 5.
    return root->RadiusRatio * root->Length;
}

// Finds the entity that was built earlier under the model's own name. Each kind is kept in a
// different place, so the kind has to select the lookup; a failed lookup is reported as a fatal
// error.
tbIEntity* FindEntity(const tbProjectModel& model) {
    tbIEntity* entity = nullptr;
    switch (model.modelKind) {
        case kKindStaticMesh:
            entity = tbIMeshManager::GetInstance()->FindStaticMesh(model.name);
            break;
        case kKindBillboard:
            entity = tbIMeshManager::GetInstance()->FindBillboard(model.name);
            break;
        default:
            entity = ProceduralGardens::tbIProceduralGardensManager::GetInstance()->FindBranch(model.name);
            break;
    }
    if (entity == nullptr) {
        ShowFatalError(L"Mesh Not Found");
    }
    return entity;
}

// A fragment's particles are a static mesh or a billboard.
tbIMesh* FindFragmentMesh(const tbProjectModel& model) {
    tbIMeshManager* meshes = tbIMeshManager::GetInstance();
    tbIMesh* mesh = nullptr;
    if (model.modelKind == kKindStaticMesh) {
        mesh = meshes->FindStaticMesh(model.name);
    } else if (model.modelKind == kKindBillboard) {
        mesh = meshes->FindBillboard(model.name);
    }
    if (mesh == nullptr) {
        ShowFatalError(L"Mesh Not Found");
    }
    return mesh;
}

// The element's box extents after scaling, used as body dimensions. A box from -1 to 3 on x with a
// scale of 2 gives 6 - (-2) = 8. Rotation is not included; BuildBody sets that on the body
// separately.
pm::Vec3 BoxSize(const tbElement& element) {
    const pm::Box& box = element.GetBoundingBox();
    const pm::Vec3& scale = element.GetScale();
    return {box.max.x * scale.x - box.min.x * scale.x, box.max.y * scale.y - box.min.y * scale.y,
            box.max.z * scale.z - box.min.z * scale.z};
}

}  // namespace

void ResetFerrisCountForTests() {
    s_FerrisCount = 0;
}

// Whether a placement of this model is built: the model is, its placement is
// not one of the Ferris lights skipped, and the placement record has taken
// the changes its model's name asks for.
bool tbProject::PreparePlacement(const tbScene& scene, const tbModelImages& images,
                                 const tbProjectModel& model, tbPlacementRecord& placement,
                                 const Terrain::tbITerrain* terrain, const tbProjectModel* parent,
                                 const tbModelImages* parentImages) {
    if (!IsModelBuilt(model)) {
        return false;
    }
    // The scale is changed in the caller's record. BuildInstance passes the same record on to the
    // children, so they start from the enlarged scale.
    if (model.name == kLargeTree) {
        placement.scale = {placement.scale.x * kLargeTreeScale, placement.scale.y * kLargeTreeScale,
                           placement.scale.z * kLargeTreeScale};
    }
    if (Contains(kGrowingTrees, model.name)) {
        placement.scale.x += Draw();
        placement.scale.y += Draw();
        placement.scale.z += Draw();
    }
    // This test comes after the random draws above, so a growing tree that is rejected here has
    // still used three of them. Moving it up would change the random sizes of later trees.
    if (model.gridFlag == 1) {
        return false;
    }
    // Counts just the placements that got past the tests above. The first and second are refused
    // with the count at 1 and 2; the third brings it to 3, is built and resets it, so the 3rd, 6th
    // and 9th appear.
    if (model.name.find(kFerrisLights) != std::wstring::npos) {
        if (++s_FerrisCount != kFerrisEvery) {
            return false;
        }
        s_FerrisCount = 0;
    }
    if (model.modelKind == kKindTree) {
        // The height is replaced, not added to, and this must come before the lift below. With a
        // trunk measure of 5 and no terrain, a "MediumTree" ends at 60 + 6 * 5 = 90 and a
        // "LargeTree" at 88.
        if (terrain == nullptr) {
            placement.position.y = kGroundWithoutTerrain;
        }
        if (Contains(kMeasuredTrees, model.name)) {
            placement.position.y += 6.0f * TrunkMeasure(scene, images);
            if (model.name == kLargeTree) {
                placement.position.y -= kLargeTreeDrop;
            }
        }
    }
    // A static mesh hanging on a tree is sized by the parent's trunk, so the measure is read from
    // the parent's images and not its own. With a measure of 5, s is 10: x and z grow tenfold, y
    // fivefold.
    if (model.modelKind == kKindStaticMesh && parent != nullptr && parent->modelKind == kKindTree) {
        const float s = 2.0f * TrunkMeasure(scene, *parentImages);
        placement.scale = {placement.scale.x * s, placement.scale.y * s * 0.5f, placement.scale.z * s};
    }
    return true;
}

tbInstance* tbProject::BuildInstance(tbEventManager& events, int modelIndex, tbPlacementRecord& placement,
                                     tbScene& scene, tbIQuadTree* quadTree, Terrain::tbITerrain* terrain,
                                     tbInstance* parent, const tbProjectModel* parentModel,
                                     const tbModelImages* parentImages) {
    // Taken before the placement is checked, so a refused placement uses up a number too and the
    // numbers in use can have gaps. The number goes into the names of lights, controllers and
    // sounds to keep those of different instances apart.
    const int number = m_InstanceCounter++;
    // The same index selects the raw images and the parsed record, so the two lists must stay in
    // the same order and of the same length.
    const tbModelImages& images = scene.models[static_cast<std::size_t>(modelIndex)];
    tbProjectModel& model = scene.record.models[static_cast<std::size_t>(modelIndex)];
    if (!PreparePlacement(scene, images, model, placement, terrain, parentModel, parentImages)) {
        return nullptr;
    }
    tbIEntity* entity = FindEntity(model);
    // Called once per built instance so that the loading screen keeps moving during a long build;
    // the call limits its own frame rate.
    RedrawLoadingScreen();
    // Built from the placement's name and not the parent instance's, so a grandchild also ends in
    // a single " Child" and siblings share one name.
    const std::wstring name = parent != nullptr ? placement.name + L" Child" : placement.name;
    tbInstance* instance =
        entity->CreateInstance(name, placement.position, placement.scale, placement.rotation, 0);
    events.Subscribe(Events::kRestPose, MakeDelegate(instance, &tbInstance::HandleRestPose), instance);
    // The link is made in both directions. The placement's tag goes to the top-level instance
    // alone, so children do not pick up a radar blip or other tag meaning from the placement
    // through their own tag.
    if (parent != nullptr) {
        instance->SetParent(parent);
        parent->AddChild(instance);
    } else {
        instance->SetTag(placement.tag);
    }
    // The radar has to be found or made before the instances are built; those made while m_Radar
    // is null get no blip here.
    if (m_Radar != nullptr && instance->GetTag() == kRadarTag) {
        m_Radar->AddBlip(instance, 0);
    }
    // A model without mesh records gives its elements nothing.
    if (!model.parts.empty()) {
        // BuildElements divides by the number of parts, so the check for an empty list above must
        // stay in front of this call.
        BuildElements(events, scene, images, model, placement, *entity, *instance, terrain, number);
    }
    // An instance goes to one place or the other. A billboard with gridFlag 0 and 4 batch copies
    // is queued for registration, while the same one with 1 copy goes into the quad tree. Without
    // a quad tree, an unbatched instance is put in neither.
    if (model.modelKind == kKindBillboard && model.gridFlag == 0 && model.batchCopies > 1) {
        events.QueueRegisterEvents(instance);
    } else if (quadTree != nullptr) {
        quadTree->InsertNode(instance);
    }
    if (model.name != kChildlessTree) {
        // The count and the child indices are read from the raw model record, where the indices
        // are consecutive 4-byte integers: child 2 sits 8 bytes after the first.
        const std::int32_t children = GetI32(images.image, kModelChildCount);
        for (std::int32_t c = 0; c < children; ++c) {
            const std::int32_t child =
                GetI32(images.image, kModelChildIndices + 4 * static_cast<std::size_t>(c));
            // Leaves are dropped before the recursive call, so they take no instance number,
            // unlike children that PreparePlacement refuses.
            if (scene.record.models[static_cast<std::size_t>(child)].modelKind != kKindLeaves) {
                // Depth first: a child's whole subtree is finished before its next sibling. All of
                // them share this one placement record, including the changes PreparePlacement has
                // made to it so far.
                BuildInstance(events, child, placement, scene, quadTree, terrain, instance, &model, &images);
            }
        }
    }
    return instance;
}

// Gives every element of the instance what its mesh record asks for. Emitters are made before the
// body because the body's collision packet takes the list of them.
void tbProject::BuildElements(tbEventManager& events, tbScene& scene, const tbModelImages& images,
                              const tbProjectModel& model, const tbPlacementRecord& placement,
                              tbIEntity& entity, tbInstance& instance, Terrain::tbITerrain* terrain,
                              int number) {
    for (int g = 0; g < instance.GetGroupCount(); ++g) {
        tbGroup* group = instance.GetGroup(g);
        for (int e = 0; e < group->GetElementCount(); ++e) {
            tbElement& element = *group->GetElement(e);
            // Elements can outnumber mesh records, in which case the records repeat: with 2 parts,
            // elements 0, 1 and 2 use parts 0, 1 and 0. The index starts again in each group and
            // also selects the matching mesh images.
            const std::size_t mesh = static_cast<std::size_t>(e) % model.parts.size();
            const tbProjectModelMesh& part = model.parts[mesh];
            BuildLights(images.meshes[mesh], element, number);
            const std::vector<tbIProcess*> emitters = BuildFragments(events, scene, part, element);
            Physics::tbIPhysics* body = BuildBody(events, part.value, entity, instance, element, g, e);
            if (body != nullptr) {
                body->GetCollisionPacket()->references = emitters;
                // Three things must agree: the body is a box, the placement carries the hover-tank
                // tag and the model's record asks for the controller. The tag is read from the
                // placement, not the instance, so a child model's box can qualify as well.
                if (dynamic_cast<Physics::tbIPhysicsBox*>(body) != nullptr &&
                    placement.tag == kHoverTankTag &&
                    GetI32(images.image, kModelControllerKind) == kHoverTankController) {
                    BuildHoverTank(events, model, *body, terrain, number);
                }
            }
            BuildSoundInstances(events, scene, part, element, number);
        }
    }
}

void tbProject::BuildLights(const tbMeshImages& mesh, tbElement& element, int number) {
    Light::tbILightManager* lights = Light::tbILightManager::GetInstance();
    for (const tbImage& light : mesh.lights) {
        std::wstring lightName;
        GetWideName(light, 0, kNameField, lightName);
        // The record supplies three colour components; the fourth is fixed at 1.
        const float colour[4] = {GetF32(light, kLightColour), GetF32(light, kLightColour + 4),
                                 GetF32(light, kLightColour + 8), 1.0f};
        const float position[3] = {GetF32(light, kLightPosition), GetF32(light, kLightPosition + 4),
                                   GetF32(light, kLightPosition + 8)};
        // The element and light names are joined without a space: element "Lamp", light "Glow" and
        // number 7 give "LampGlow 7".
        lights->CreatePoint(fmt::format(L"{}{} {}", element.GetName(), lightName, number), colour, position,
                            0, nullptr);
    }
}

// The element's particle emitters, one per fragment the mesh record makes,
// registered on the world; a body hands them its contacts.
std::vector<tbIProcess*> tbProject::BuildFragments(tbEventManager& events, tbScene& scene,
                                                   const tbProjectModelMesh& part, tbElement& element) {
    std::vector<tbIProcess*> emitters;
    for (const tbProjectAttachment& fragment : part.attachments) {
        const auto objects = static_cast<int>(scene.record.objects.size());
        // Fragments that make no emitter or point outside the object list are skipped without a
        // message, as are objects whose model index is out of range below. A negative index
        // therefore works as "none".
        if (fragment.kind == kIgnoredFragment || fragment.objectIndex < 0 ||
            fragment.objectIndex >= objects) {
            continue;
        }
        const tbProjectObject& object = scene.record.objects[static_cast<std::size_t>(fragment.objectIndex)];
        if (object.modelIndex < 0 || object.modelIndex >= static_cast<int>(scene.record.models.size())) {
            continue;
        }
        tbProjectModel& fragmentModel = scene.record.models[static_cast<std::size_t>(object.modelIndex)];
        tbIMesh* mesh = FindFragmentMesh(fragmentModel);
        // The setting is written into the shared fragment model's parts before the emitter is
        // created. It depends on the mesh name alone, so several emitters using the same model
        // write the same value.
        const int setting = Contains(kGroundedFragments, mesh->GetName()) ? kGroundedFragmentSetting : 0;
        for (tbProjectModelMesh& fragmentPart : fragmentModel.parts) {
            fragmentPart.flags = setting;
        }
        Particle::tbIParticleEmitter* emitter =
            Particle::tbIParticleManager::GetInstance()->CreateParticleEmitter(
                element.GetName() + L" " + fragment.name, &object, mesh, &element, fragment.hideHostWhenDone,
                fragment.trigger, fragment.kind == kInactiveFragment ? 0 : 1, false, nullptr);
        // Only an emitter that is also a process can be registered and passed to the body. The
        // cast gives null for a null emitter as well, which is then left out of the list.
        if (auto* process = dynamic_cast<tbIProcess*>(emitter)) {
            events.QueueRegisterEvents(process);
            emitters.push_back(process);
        }
    }
    return emitters;
}

// Makes the body for one element, places it at the element's world position and rotation and
// queues its registration. Returns null for a kind that is not listed, or when no body could be
// made; the caller then skips the collision links and the controller.
Physics::tbIPhysics* tbProject::BuildBody(tbEventManager& events, float kind, tbIEntity& entity,
                                          tbInstance& instance, tbElement& element, int group, int index) {
    Physics::tbIPhysicsManager* physics = Physics::tbIPhysicsManager::GetInstance();
    const pm::Vec3 size = BoxSize(element);
    // The group and element indices keep the bodies of one instance apart: element 1 of group 0 in
    // "Gate" becomes "Gate PhysicsBox 0 1".
    const std::wstring suffix = fmt::format(L" {} {}", group, index);
    Physics::tbIPhysics* body = nullptr;
    bool keepEnabled = false;
    if (kind == kCylinderBody) {
        // The cylinder takes a radius and a length: half the width, the height.
        body = physics->CreateCylinder(instance.GetName() + L" PhysicsCylinder" + suffix, size.x * 0.5f,
                                       size.y, kBodyMass, false, &element, false, nullptr);
    } else if (kind == kStaticBoxBody || kind == kDynamicBoxBody || kind == kDynamicBoxBody2) {
        // The three box kinds share this call and differ in one flag: false for 101, true for 102
        // and 103.
        body = physics->CreateBox(instance.GetName() + L" PhysicsBox" + suffix, size, kBodyMass,
                                  kind != kStaticBoxBody, &element, false, nullptr);
        keepEnabled = true;
    } else if (kind == kMeshBody) {
        body = BuildMeshBody(*physics, entity, instance.GetName() + L" PhysicsMesh" + suffix, element, group,
                             index);
    }
    if (body == nullptr) {
        return nullptr;
    }
    body->SetPosition(element.GetWorldPosition());
    body->SetRotation(element.GetRotationMatrix());
    events.QueueRegisterEvents(dynamic_cast<tbIProcess*>(body));
    // The packet leads from a contact back to the instance. The caller adds the emitters to the
    // same packet after this returns.
    body->GetCollisionPacket()->owner = &instance;
    // Boxes are left as they were created; cylinder and mesh bodies are switched off here, so
    // something else has to enable them before they take part.
    if (!keepEnabled) {
        body->SetEnabled(0);
    }
    return body;
}

// A triangle mesh over the element's copy of its part's vertices and the
// part's triangles; none when the part keeps no vertices.
Physics::tbIPhysics* tbProject::BuildMeshBody(Physics::tbIPhysicsManager& physics, tbIEntity& entity,
                                              std::wstring name, tbElement& element, int group, int index) {
    auto* mesh = dynamic_cast<tbIMesh*>(&entity);
    // The instance's group number is used to index the mesh's own groups, so an entity that is not
    // a mesh or has too few groups gets no body.
    if (mesh == nullptr || group >= mesh->GetMeshGroupCount()) {
        return nullptr;
    }
    const auto* data = dynamic_cast<const tbIStaticMeshData*>(mesh->GetMeshGroup(group)->GetMeshData());
    const Mesh::tbStaticMeshVertex* vertices = data != nullptr ? data->GetPartVertices(index) : nullptr;
    const std::uint16_t* indices = data != nullptr ? data->GetPartIndices(index) : nullptr;
    // Also covers missing static mesh data, since both pointers are null then; past this point
    // data can be used without a check.
    if (vertices == nullptr || indices == nullptr) {
        return nullptr;
    }
    // The source must be set before the copy is requested. The stride is the full vertex size
    // because the positions lie inside larger vertices, while the copy holds bare positions.
    element.SetVertexSource(vertices, data->GetPartVertexCount(index), sizeof(Mesh::tbStaticMeshVertex));
    const std::span<const pm::Vec3> copy = element.GetVertexCopy();
    // The copy is a view that owns nothing, so the vertices passed on belong to the element. The
    // index count is three per triangle: 12 triangles give 36.
    return physics.CreateMesh(std::move(name), &copy.front().x, static_cast<int>(copy.size()), indices,
                              3 * data->GetPartTriangleCount(index, 0), kBodyMass, false, &element, false,
                              nullptr);
}

void tbProject::BuildHoverTank(tbEventManager& events, const tbProjectModel& model, Physics::tbIPhysics& body,
                               Terrain::tbITerrain* terrain, int number) {
    Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance();
    // Without an input manager the tank keeps its body and simply gets no controller.
    if (input == nullptr) {
        return;
    }
    Input::tbIController* controller =
        input->CreateControllerHoverTank(fmt::format(L"{} HoverTankController {}", model.name, number), 0,
                                         &body, terrain, nullptr, nullptr, false, nullptr);
    if (auto* process = dynamic_cast<tbIProcess*>(controller)) {
        events.QueueRegisterEvents(process);
    }
}

// A 3D sound instance following the element for each sound attachment of
// the mesh record. A missing sound is warned once per name and skipped.
void tbProject::BuildSoundInstances(tbEventManager& events, const tbScene& scene,
                                    const tbProjectModelMesh& part, tbElement& element, int number) {
    Audio::tbIAudioManager* audio = Audio::tbIAudioManager::PeekInstance();
    for (const tbProjectSoundLink& link : part.soundLinks) {
        // A link is skipped without a message when there is no audio manager or its index is out
        // of range; a valid index whose sound cannot be found is the case that gets logged.
        if (audio == nullptr || link.soundIndex < 0 ||
            link.soundIndex >= static_cast<int>(scene.record.sounds.size())) {
            continue;
        }
        const std::wstring& soundName = scene.record.sounds[static_cast<std::size_t>(link.soundIndex)].name;
        auto* sound = dynamic_cast<Audio::tbSound*>(audio->FindSound(soundName));
        if (sound == nullptr) {
            const std::string name = platform::os::ToUtf8(soundName);
            platform::os::LogWarningOnce("Sound Not Found " + name, "Sound Not Found: \"" + name + "\"");
            continue;
        }
        // Created at the origin with unit scale, as the follow node and offset set below tie it to
        // the element.
        tbInstance* instance = sound->CreateInstance(
            fmt::format(L"{} {} {}", element.GetName(), soundName, number), {}, {1.0f, 1.0f, 1.0f}, {}, 0);
        auto* soundElement = dynamic_cast<Audio::tbISoundElement*>(instance->GetGroup(0)->GetElement(0));
        soundElement->SetMinDistance(link.minDistance);
        soundElement->SetMaxDistance(link.maxDistance);
        const float offset[3] = {link.offset.x, link.offset.y, link.offset.z};
        soundElement->SetSoundOffset(offset);
        soundElement->SetLooping(link.looping);
        soundElement->SetAmbient(link.ambient);
        soundElement->SetFollowNode(&element);
        auto* soundInstance = dynamic_cast<Audio::tbSoundInstance*>(instance);
        // Playback starts after the distances, offset, looping and follow node are set, so the
        // sound does not begin with default settings. A nonzero manual value leaves the start to
        // other code.
        if (link.manual == 0) {
            soundInstance->Play();
        }
        // The handler belongs to the sound, which can have many instances, so each subscription
        // carries its own instance's address as the extra value. That address must stay valid for
        // as long as the subscription lasts.
        events.Subscribe(Events::kUpdate, MakeDelegate(sound, &Audio::tbSound::OnInstanceUpdate), sound,
                         reinterpret_cast<std::uintptr_t>(soundInstance));
    }
}

}  // namespace Tamber::Project
