/*
 * Creates, finds, deletes and drives the vegetation's trees, mesh data, winds and wind
 * descriptions, which it keeps in one process list per kind. Creation and deletion go through the
 * root: the Create methods fill a description and name a type whose creator Initialize registered,
 * so Initialize has to run first. Initialize and Reset both end in LoadShaders, which makes the
 * shaders and default winds and then seeds the random generator. The per-frame calls only fire
 * events, and the subscribed processes do the work. DeleteProcesses is the common teardown for
 * context unload, reset, shutdown and destruction. Tree files are read into records that stay here
 * until everything is deleted.
 */
#include "engine/proceduralgardens/ProceduralGardensManager/ProceduralGardensManager.h"

#include <string>

#include <fmt/format.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Process/Creator.h"
#include "engine/core/Root/Tamber.h"
#include "engine/core/Statistics/IStatisticsManager.h"
#include "engine/material/MaterialManager/IMaterialManager.h"
#include "engine/proceduralgardens/Branch/BranchDesc.h"
#include "engine/proceduralgardens/Branch/BranchPlatform.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchDescs.h"
#include "engine/proceduralgardens/MeshDataBranch/MeshDataBranchPlatform.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafDescs.h"
#include "engine/proceduralgardens/MeshDataLeaf/MeshDataLeafPlatform.h"
#include "engine/proceduralgardens/ProceduralGardensManager/DefaultWinds.h"
#include "engine/proceduralgardens/TreeRecord/TreeFile.h"
#include "engine/proceduralgardens/Wind/Wind.h"
#include "engine/proceduralgardens/Wind/WindDescriptions.h"
#include "engine/proceduralgardens/Wind/WindDescs.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::ProceduralGardens {
namespace {

// One row of kShaders; LoadShaders passes the three values to CreateShader as they stand.
struct tbVegetationShader {
    const wchar_t* name;
    const wchar_t* fileName;
    int resourceId;
};

// The array size is written out, so it has to grow with the table. A size larger than the number
// of rows would compile and leave rows with null names for LoadShaders to pass on.
constexpr std::array<tbVegetationShader, 6> kShaders = {{
    {L"Vegetation Vertex Shader", L"Media\\Shaders\\Spline.vso", 177},
    {L"Vegetation Pixel Shader", L"Media\\Shaders\\Spline.pso", 176},
    {L"Vegetation Shadow Vertex Shader", L"Media\\Shaders\\MA_CRXZ_BUMP_SPEC_2_SHADOW.vsh", 175},
    {L"Vegetation Billboard Vertex Shader", L"Media\\Shaders\\LeafCluster.vso", 173},
    {L"Vegetation Billboard Pixel Shader", L"Media\\Shaders\\LeafCluster.pso", 172},
    {L"Vegetation Billboard Shadow Vertex Shader",
     L"Media\\Shaders\\MA_CRXZ_BBRD_WIND_LOCK_LEAVES_SHADOW2.vsh", 174},
}};

// The default seed source. It is stored as a function, so the clock is read at the moment of
// seeding and not when the manager is constructed.
std::uint32_t RootMilliseconds() {
    return static_cast<std::uint32_t>(::Tamber::Tamber::GetInstance()->GetTimeMilliseconds());
}

// Looks the name up in the one list given, so the same name in another list is not considered. The
// result is null when the process found does not implement Interface.
template <class Interface>
Interface* Find(std::wstring_view name, const tbProcessList& list) {
    return dynamic_cast<Interface*>(::Tamber::Tamber::GetInstance()->FindProcess(name, &list));
}

// The type string must match a name registered in Initialize, and the created class must implement
// Interface; a mismatch of the latter kind gives null through the dynamic_cast. The new process
// belongs to the list passed in, which must also be the one given to Delete later.
template <class Interface>
Interface* Create(std::wstring_view type, const tbIParameters& desc, int deferred,
                  tbIEventManager* eventManager, tbProcessList& list) {
    return dynamic_cast<Interface*>(
        ::Tamber::Tamber::GetInstance()->CreateProcess(type, desc, deferred, eventManager, &list));
}

// The vegetation interfaces are converted to tbIProcess by a dynamic_cast at run time, which works
// across base classes. A null process stays null and is handed to the root like that.
template <class Interface>
int Delete(Interface* process, int deferred, tbProcessList& list) {
    return ::Tamber::Tamber::GetInstance()->DeleteProcess(dynamic_cast<tbIProcess*>(process), deferred,
                                                          &list);
}

}  // namespace

// m_Statistics copies the pointer held by m_OwnStatistics, which relies on m_OwnStatistics being
// declared before it in the class: members are initialized in declaration order, whatever the
// order written here.
tbProceduralGardensManager::tbProceduralGardensManager()
    : m_OwnStatistics(std::make_unique<tbProceduralGardensStatistics>()),
      m_Statistics(m_OwnStatistics.get()),
      m_SeedSource(RootMilliseconds) {}

// An empty context matches everything, and 0 asks for deletion at once, since no later update of
// this manager could follow.
tbProceduralGardensManager::~tbProceduralGardensManager() {
    DeleteProcesses({}, 0);
}

int tbProceduralGardensManager::Initialize() {
    // The page is handed over on the first call only. The move leaves m_OwnStatistics null, so a
    // repeated Initialize skips this, while m_Statistics goes on pointing at the same page under
    // its new owner.
    if (m_OwnStatistics) {
        Statistics::tbIStatisticsManager::GetInstance()->AddStatistics(std::move(m_OwnStatistics));
    }
    ::Tamber::Tamber* root = ::Tamber::Tamber::GetInstance();
    // The creators must be registered before LoadShaders at the end, because that already creates
    // winds and descriptions by these type names.
    root->RegisterCreator(L"tbBranch", std::make_unique<tbProcessCreator<tbBranchPlatform>>());
    root->RegisterCreator(L"tbMeshDataBranch",
                          std::make_unique<tbProcessCreator<tbMeshDataBranchPlatform>>());
    root->RegisterCreator(L"tbMeshDataLeaf", std::make_unique<tbProcessCreator<tbMeshDataLeafPlatform>>());
    root->RegisterCreator(L"tbWindVelocityDesc", std::make_unique<tbProcessCreator<tbWindVelocityDesc>>());
    root->RegisterCreator(L"tbWindDirectionDesc", std::make_unique<tbProcessCreator<tbWindDirectionDesc>>());
    root->RegisterCreator(L"tbWind", std::make_unique<tbProcessCreator<tbWind>>());
    LoadShaders();
    return 1;
}

void tbProceduralGardensManager::LoadShaders() {
    // Creating the default winds below does not select one here; a current wind has to be chosen
    // through SetCurrentWind, again after each Reset.
    m_CurrentWind = nullptr;
    Material::tbIMaterialManager* materials = Material::tbIMaterialManager::GetInstance();
    for (const tbVegetationShader& shader : kShaders) {
        materials->CreateShader(shader.name, shader.fileName, shader.resourceId, 0, 0, nullptr);
    }
    // The shaders and creators are in place by now. The returned winds are not kept in members, so
    // later users look them up by name with FindWind.
    CreateDefaultWinds();
    // After the default winds: their random keys come from the previous seed.
    SeedRand(m_SeedSource());
}

// Builds two swirl and three other descriptions or fewer keys first, then the three winds that
// point at them. Random 1 is filled before Random 2, and both draw random numbers, so swapping
// them would give both descriptions different keys for the same seed.
void tbProceduralGardensManager::CreateDefaultWinds() {
    tbIWindVelocityDesc* swirl = CreateWindVelocityDesc(L"Wind Velocity Description Swirl", 0, nullptr);
    for (const float speed : kSwirlSpeeds) {
        swirl->AddKey(speed, kSwirlTurnRate, kSwirlEasingRate, kSwirlHold, true, true);
    }
    tbIWindDirectionDesc* swirlDirection =
        CreateWindDirectionDesc(L"Wind Direction Description Swirl", 0, nullptr);
    // Key 5, for example, gets 5 * 0.34906587 = 1.745 radians, which is 100 degrees. The other
    // arguments are the same for each key.
    for (int k = 0; k < kSwirlDirectionCount; ++k) {
        swirlDirection->AddKey(static_cast<float>(k) * kSwirlYawStep, 0.0f, 0.0f, 1.0f, 0.0f, false, false);
    }
    // Creates the named description and fills it from one set of bounds. The result is used
    // without a null check, so the velocity creator must be registered by then.
    const auto randomKeys = [this](const wchar_t* name, const tbRandomKeyBounds& b) {
        tbIWindVelocityDesc* description = CreateWindVelocityDesc(name, 0, nullptr);
        description->AddRandomKeys(b.minimumSpeed, b.maximumSpeed, b.minimumEasingRate, b.maximumEasingRate,
                                   b.minimumTurnRate, b.maximumTurnRate, b.minimumHold, b.maximumHold,
                                   b.count);
        return description;
    };
    tbIWindVelocityDesc* random1 = randomKeys(L"Wind Velocity Description Random 1", kRandom1Bounds);
    tbIWindDirectionDesc* wave = CreateWindDirectionDesc(L"Wind Direction Description Wave", 0, nullptr);
    // A single key with the same arguments as the swirl's key for k = 0, so this description holds
    // just one heading.
    wave->AddKey(0.0f, 0.0f, 0.0f, 1.0f, 0.0f, false, false);
    tbIWindVelocityDesc* random2 = randomKeys(L"Wind Velocity Description Random 2", kRandom2Bounds);
    // Grass and turbulence share one direction description, so deleting or changing it concerns
    // both. They have 18 instances each and the bend has 1; the turbulence alone sets
    // staggerVelocity.
    CreateWind(L"Wind Grass", swirl, swirlDirection, 0, 0, 0, 18, 0, nullptr);
    CreateWind(L"Wind Tree Turbulence", random2, swirlDirection, 0, 1, 0, 18, 0, nullptr);
    CreateWind(L"Wind Tree Bend", random1, wave, 0, 0, 0, 1, 0, nullptr);
}

// Nothing is updated here directly: a process takes part in the frame only if it has subscribed to
// the event. Render and RenderShadowCasters work the same way with their own events.
int tbProceduralGardensManager::Update() {
    Fire(Events::kApplyQueuedAndUpdate);
    return 1;
}

int tbProceduralGardensManager::Render() {
    Fire(Events::kRender);
    return 1;
}

int tbProceduralGardensManager::RenderShadowCasters(std::uintptr_t) {
    Fire(Events::kShadowCasterPass);
    return 1;
}

// The event goes out before the deletion, so subscribers of the context still exist when they hear
// of it. Deletions are queued here, unlike in Reset and Shutdown.
int tbProceduralGardensManager::UnloadContext() {
    Fire(Events::kUnloadContext);
    DeleteProcesses(::Tamber::Tamber::GetInstance()->GetContext(), 1);
    return 1;
}

// The order matters. Subscribers hear of the reset while they still exist, the processes are then
// deleted at once, and the event subscriptions are cleared before LoadShaders creates a new set of
// default winds. Creating them earlier would have them deleted again.
int tbProceduralGardensManager::Reset() {
    Fire(Events::kReset);
    DeleteProcesses({}, 0);
    tbEventManager::Clear();
    ReleaseEvents();
    LoadShaders();
    return 1;
}

// Like Reset up to the deletion, but nothing is created afterwards, so the default winds are gone
// too.
int tbProceduralGardensManager::Shutdown() {
    Fire(Events::kShutdown);
    DeleteProcesses({}, 0);
    return 1;
}

// Uses PeekInstance because the destructor may run when there is no root any more. In that case
// the processes are left alone, but an empty context still drops the tree records.
void tbProceduralGardensManager::DeleteProcesses(std::wstring_view context, int deferred) {
    ::Tamber::Tamber* root = ::Tamber::Tamber::PeekInstance();
    // Trees delete their own mesh data; what is left of it goes with
    // everything, the leaves before the wood whose clusters they read.
    // Winds go before the descriptions they read.
    for (tbProcessList* list : {&m_Branches, &m_MeshDataLeaves, &m_MeshDataBranches, &m_Winds,
                                &m_VelocityDescs, &m_DirectionDescs}) {
        // When one context is unloaded, mesh data is left to the trees that own it; deleting it
        // here as well would take it from under them.
        if ((list == &m_MeshDataBranches || list == &m_MeshDataLeaves) && !context.empty()) {
            continue;
        }
        // Walks a copy, because deletions change the list. One deletion may also remove a later
        // entry, so Contains is asked first: it compares the pointer before GetContext is called
        // on a process that might be gone.
        for (tbIProcess* process : list->Snapshot()) {
            if (!list->Contains(process) || (!context.empty() && process->GetContext() != context)) {
                continue;
            }
            if (root != nullptr) {
                root->DeleteProcess(process, deferred, list);
            }
        }
    }
    // Records carry no context, so unloading one context keeps them. They go last, after the
    // branches that were created from them.
    if (context.empty()) {
        m_TreeRecords.clear();
    }
}

int tbProceduralGardensManager::GetBranchCount() const {
    return static_cast<int>(m_Branches.Size());
}

tbIBranch* tbProceduralGardensManager::FindBranch(std::wstring_view name) const {
    return Find<tbIBranch>(name, m_Branches);
}

// The cast turns a negative index into a very large one, so -1 reaches At as the largest
// std::size_t.
tbIBranch* tbProceduralGardensManager::GetBranch(int index) const {
    return dynamic_cast<tbIBranch*>(m_Branches.At(static_cast<std::size_t>(index)));
}

// The tree and the model are passed on by pointer and stay with their owners. A tree from
// LoadTreeFile belongs to this manager and lasts until an empty-context deletion.
tbIBranch* tbProceduralGardensManager::CreateBranch(std::wstring name, const tbTreeRecord* tree,
                                                    std::wstring woodMaterial, std::wstring leafMaterial,
                                                    const tbProjectModel* model, int deferred,
                                                    tbIEventManager* eventManager) {
    tbDescBranch desc(std::move(name));
    desc.tree = tree;
    desc.woodMaterial = std::move(woodMaterial);
    desc.leafMaterial = std::move(leafMaterial);
    desc.model = model;
    return Create<tbIBranch>(L"tbBranch", desc, deferred, eventManager, m_Branches);
}

int tbProceduralGardensManager::DeleteBranch(tbIBranch* branch, int deferred) {
    return Delete(branch, deferred, m_Branches);
}

tbIMeshDataBranch* tbProceduralGardensManager::FindMeshDataBranch(std::wstring_view name) const {
    return Find<tbIMeshDataBranch>(name, m_MeshDataBranches);
}

// The description is a local that lasts just for the Create call; the same holds for the other
// Create methods.
tbIMeshDataBranch* tbProceduralGardensManager::CreateMeshDataBranch(
    std::wstring name, const std::vector<tbBranchPartDesc>& parts, float lodLevel, float lodDistance,
    int deferred, tbIEventManager* eventManager) {
    tbDescMeshDataBranch desc(std::move(name));
    desc.parts = parts;
    desc.lodLevel = lodLevel;
    desc.lodDistance = lodDistance;
    return Create<tbIMeshDataBranch>(L"tbMeshDataBranch", desc, deferred, eventManager, m_MeshDataBranches);
}

int tbProceduralGardensManager::DeleteMeshDataBranch(tbIMeshDataBranch* data, int deferred) {
    return Delete(data, deferred, m_MeshDataBranches);
}

tbIMeshDataLeaf* tbProceduralGardensManager::FindMeshDataLeaf(std::wstring_view name) const {
    return Find<tbIMeshDataLeaf>(name, m_MeshDataLeaves);
}

tbIMeshDataLeaf* tbProceduralGardensManager::CreateMeshDataLeaf(std::wstring name,
                                                                const std::vector<tbLeafPartDesc>& parts,
                                                                float lodLevel, float lodDistance,
                                                                int deferred, tbIEventManager* eventManager) {
    tbDescMeshDataLeaf desc(std::move(name));
    desc.parts = parts;
    desc.lodLevel = lodLevel;
    desc.lodDistance = lodDistance;
    return Create<tbIMeshDataLeaf>(L"tbMeshDataLeaf", desc, deferred, eventManager, m_MeshDataLeaves);
}

int tbProceduralGardensManager::DeleteMeshDataLeaf(tbIMeshDataLeaf* data, int deferred) {
    return Delete(data, deferred, m_MeshDataLeaves);
}

tbIWindVelocityDesc* tbProceduralGardensManager::FindWindVelocityDesc(std::wstring_view name) const {
    return Find<tbIWindVelocityDesc>(name, m_VelocityDescs);
}

// CreateDefaultWinds passes deferred 0 and adds keys to the result straight away.
tbIWindVelocityDesc* tbProceduralGardensManager::CreateWindVelocityDesc(std::wstring name, int deferred,
                                                                        tbIEventManager* eventManager) {
    const tbDescWindVelocityDesc desc(std::move(name));
    return Create<tbIWindVelocityDesc>(L"tbWindVelocityDesc", desc, deferred, eventManager, m_VelocityDescs);
}

int tbProceduralGardensManager::DeleteWindVelocityDesc(tbIWindVelocityDesc* description, int deferred) {
    return Delete(description, deferred, m_VelocityDescs);
}

tbIWindDirectionDesc* tbProceduralGardensManager::FindWindDirectionDesc(std::wstring_view name) const {
    return Find<tbIWindDirectionDesc>(name, m_DirectionDescs);
}

tbIWindDirectionDesc* tbProceduralGardensManager::CreateWindDirectionDesc(std::wstring name, int deferred,
                                                                          tbIEventManager* eventManager) {
    const tbDescWindDirectionDesc desc(std::move(name));
    return Create<tbIWindDirectionDesc>(L"tbWindDirectionDesc", desc, deferred, eventManager,
                                        m_DirectionDescs);
}

int tbProceduralGardensManager::DeleteWindDirectionDesc(tbIWindDirectionDesc* description, int deferred) {
    return Delete(description, deferred, m_DirectionDescs);
}

tbIWind* tbProceduralGardensManager::FindWind(std::wstring_view name) const {
    return Find<tbIWind>(name, m_Winds);
}

// The descriptions are passed by pointer and several winds may share one. They have to outlive the
// winds, which is why DeleteProcesses takes m_Winds first.
tbIWind* tbProceduralGardensManager::CreateWind(std::wstring name, tbIWindVelocityDesc* velocity,
                                                tbIWindDirectionDesc* direction, int firstFlag,
                                                int staggerVelocity, int thirdFlag, int instanceCount,
                                                int deferred, tbIEventManager* eventManager) {
    tbDescWind desc(std::move(name));
    desc.velocity = velocity;
    desc.direction = direction;
    desc.firstFlag = firstFlag;
    desc.staggerVelocity = staggerVelocity;
    desc.thirdFlag = thirdFlag;
    desc.instanceCount = instanceCount;
    return Create<tbIWind>(L"tbWind", desc, deferred, eventManager, m_Winds);
}

int tbProceduralGardensManager::DeleteWind(tbIWind* wind, int deferred) {
    return Delete(wind, deferred, m_Winds);
}

// Stores the bare pointer without taking ownership; null means no current wind. A wind being
// destroyed has to go through ForgetWind, or this pointer would dangle.
int tbProceduralGardensManager::SetCurrentWind(const tbIWind* wind) {
    m_CurrentWind = wind;
    return 1;
}

// Any nonzero value enables building, negative ones included.
int tbProceduralGardensManager::SetBuildEnabled(int enabled) {
    m_BuildEnabled = enabled != 0;
    return 1;
}

// The wind is only compared and passed on here, not dereferenced. Branch mesh data is told whether
// or not the wind was current, as it can hold a wind of its own.
void tbProceduralGardensManager::ForgetWind(const tbIWind* wind) {
    if (m_CurrentWind == wind) {
        m_CurrentWind = nullptr;
    }
    // The cast goes to the concrete class and skips entries of another class.
    for (tbIProcess* process : m_MeshDataBranches.Snapshot()) {
        if (auto* data = dynamic_cast<tbMeshDataBranch*>(process)) {
            data->ForgetWind(wind);
        }
    }
}

// The channel must lie in 0 to kRandomChannelCount - 1, since std::array's operator[] does not
// check it. The caller gets the stored vector itself, so changes to it persist.
std::vector<std::int32_t>& tbProceduralGardensManager::GetRandomHistory(int channel) {
    return m_RandomHistories[static_cast<std::size_t>(channel)];
}

// Does not reseed by itself: the new source is first asked at the next LoadShaders. A fixed seed
// therefore has to be set before Initialize or Reset to affect that run.
void tbProceduralGardensManager::SetSeedSource(tbSeedSource source) {
    m_SeedSource = source ? std::move(source) : tbSeedSource(RootMilliseconds);
}

// Reads the whole file into memory, parses it and keeps the tree. The returned pointer stays valid
// as more files are loaded, because the vector holds unique_ptrs and only those move when it
// grows. Loading the same file twice gives two separate records.
const tbTreeRecord* tbProceduralGardensManager::LoadTreeFile(std::wstring_view fileName) {
    // An empty error string is what lets the parse below go ahead, so text left from an earlier
    // failure would block this load.
    m_LastLoadError.clear();
    const std::string name = platform::os::ToUtf8(fileName);
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int length = files->Open(fileName, &handle, 1, nullptr);
    std::vector<std::uint8_t> bytes;
    if (handle == nullptr) {
        m_LastLoadError = fmt::format("Tree file \"{}\" cannot be opened", name);
    } else {
        // A length of 0 reads nothing and passes the check below, and ReadTreeFile then reports
        // the absent header. A negative length, say -1, also gives an empty buffer, but read is 0
        // and differs from it, so it counts as a failed read.
        bytes.resize(static_cast<std::size_t>(length > 0 ? length : 0));
        const int read = length > 0 ? files->Read(handle, bytes.data(), 1, bytes.size()) : 0;
        // Closed before the result is judged, so a short read does not leak the handle.
        files->Close(handle);
        if (read != length) {
            m_LastLoadError =
                fmt::format("Tree file \"{}\" could not be read whole ({} of {} bytes)", name, read, length);
        }
    }
    std::optional<tbTreeFile> file;
    if (m_LastLoadError.empty()) {
        file = ReadTreeFile(bytes, name, m_LastLoadError);
    }
    // Failures of opening, reading and parsing meet here: the first two leave `file` empty because
    // the parser was not run, the last because it returned nothing.
    if (!file) {
        platform::os::LogWarningOnce(m_LastLoadError, m_LastLoadError);
        return nullptr;
    }
    // Only the tree is kept; the file's header value is dropped with `file`.
    m_TreeRecords.push_back(std::move(file->tree));
    return m_TreeRecords.back().get();
}

}  // namespace Tamber::ProceduralGardens
