/*
 * Generates a track from random draws within the ranges of the options file. Build loads the
 * spline sets, checks them and the profile count, and then makes the opening loft followed by the
 * sections in order. Each profile is a main curve with a left and a right fence, fitted to a drawn
 * shape and recorded as a cross-section; the records and a path spline then make a loft. The
 * builder carries the last profile, path end and rotation from one section to the next, so the
 * sections cannot be built singly or in another order.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Helpers/Random.h"
#include "engine/mesh/Loft/ILoft.h"
#include "engine/mesh/LoftMeshData/LoftRingCounts.h"
#include "engine/mesh/MeshManager/MeshManager.h"
#include "engine/mesh/TrackMesh/Track.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineManager/ISplineManager.h"
#include "engine/spline/SplineSet/ISplineSet.h"
#include "platform/math/Math.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// The profile nodes the builder reads: 0 to 9, fences at 2 and 7.
constexpr int kProfileNodes = 10;
// The input check, the scaling in Build and AttachFences all use this count, so a fence never
// needs more nodes than were checked.
constexpr int kFenceNodes = 4;
constexpr int kSectionCount = 10;
// The most profiles a section may ask for.
constexpr float kMaxProfiles = 100.0f;
// The x positions of a flat profile of half-width 1, mirrored about the middle. Nodes 2 and 7,
// where the fences stand, lie at -0.6 and 0.6.
constexpr float kUnitProfileX[kProfileNodes] = {-1.0f, -0.8f, -0.6f, -0.4f, -0.2f,
                                                0.2f,  0.4f,  0.6f,  0.8f,  1.0f};

// A Rand() of 32767 gives exactly 1.0. Where the result is truncated to a count or an index,
// callers multiply by 0.999 so that the top value cannot step past the range.
float Random() {
    return static_cast<float>(Rand()) / 32767.0f;
}

// The inner width and height and the outer width and height of a profile.
struct Shape {
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
};

// One node's values as the fitting reads and writes them.
struct NodeValues {
    pm::Vec3 position;
    pm::Vec3 rotation;
    int steps = 0;
    float inLength = 0.0f;
    float outLength = 0.0f;
};

NodeValues ValuesOf(const tbISplineNode& node) {
    return {node.GetPosition(), node.GetNodeRotation(), node.GetStepCount(), node.GetInTangentLength(),
            node.GetOutTangentLength()};
}

// Node `index` of a profile fitted to the shape: the inner nodes scale with
// the inner width and height, the outer ones keep their shape about the
// anchor (left for nodes 0 to 2, right for 7 to 9), stretched by the outer
// values while the anchor moves with the inner ones.
NodeValues Fit(const NodeValues& source, int index, const pm::Vec3& left, const pm::Vec3& right,
               const Shape& shape) {
    // Starting from a copy leaves the rotation, the step count and z as the source has them.
    NodeValues fitted = source;
    const bool inner = index >= 3 && index < 7;
    if (inner) {
        fitted.position.x = source.position.x * shape.a;
        fitted.position.y = source.position.y * shape.b;
    } else {
        const pm::Vec3& anchor = index < 3 ? left : right;
        // The distance to the anchor is scaled by the outer value and the anchor itself by the
        // inner one. With the anchor at -6, a node at -10, a = 2 and c = 0.5, x becomes -4 * 0.5 -
        // 12 = -14. A node at the anchor lands at -12, in step with the inner nodes.
        fitted.position.x = (source.position.x - anchor.x) * shape.c + anchor.x * shape.a;
        fitted.position.y = (source.position.y - anchor.y) * shape.d + anchor.y * shape.b;
    }
    // The tangents are written as vectors along the node's yaw, stretched in x and y, and measured
    // again. At yaw 0 a length of 3 with a y scale of 0.5 becomes 1.5, and the x scale has no
    // effect. Only the lengths are returned; the rotation does not follow the stretch.
    const float yaw = source.rotation.x;
    const float scaleX = inner ? shape.a : shape.c;
    const float scaleY = inner ? shape.b : shape.d;
    const pm::Vec3 in{-source.inLength * std::sin(yaw) * scaleX, -source.inLength * std::cos(yaw) * scaleY,
                      0.0f};
    const pm::Vec3 out{source.outLength * std::sin(yaw) * scaleX, source.outLength * std::cos(yaw) * scaleY,
                       0.0f};
    fitted.inLength = pm::Length(in);
    fitted.outLength = pm::Length(out);
    return fitted;
}

}  // namespace

// The one run of the track's BuildGeometry.
class tbTrackBuilder {
public:
    // Both managers are dereferenced here, so they have to exist before a track is constructed.
    explicit tbTrackBuilder(tbTrack& track)
        : m_Track(track),
          m_Splines(*tbISplineManager::GetInstance()),
          m_Meshes(*tbMeshManager::GetInstance()) {}

    void Build();

private:
    // The splines of one profile: the main curve and its two fences.
    struct ProfileSplines {
        // Plain pointers to splines the spline manager owns; the builder never deletes them.
        tbISpline* main = nullptr;
        tbISpline* left = nullptr;
        tbISpline* right = nullptr;
    };

    void LoadSets();
    // Returns the first problem found as text for the log, or an empty string when the build may
    // go ahead.
    std::string FindInputProblem() const;
    Shape DrawShape() const;
    float RowValue(int row) const;
    ProfileSplines MakeProfileSplines(const std::wstring& name);
    void AttachFences(const ProfileSplines& profile, int index, const pm::Vec3& position);
    void FitInto(const ProfileSplines& profile, const tbISpline& source, const pm::Vec3& left,
                 const pm::Vec3& right, const Shape& shape, bool inPlace);
    // Computes the bounds of the three splines and records them at
    // `position`, named `name` and `name` followed by the fence suffixes.
    void Record(const ProfileSplines& profile, const std::wstring& main, const std::wstring& left,
                const std::wstring& right, float position);
    const Spline::tbCrossSectionDesc* MakeRecord(const std::wstring& name, tbISpline* spline, float position);
    tbLoftDesc MakeLoftDesc(const std::wstring& name,
                            const std::vector<const Spline::tbCrossSectionDesc*>& sections,
                            const std::wstring& material, int mode, float uScale, float vScale) const;
    void BuildOpening();
    void BuildSection(int k);

    tbTrack& m_Track;
    tbISplineManager& m_Splines;
    tbMeshManager& m_Meshes;
    // The records for the loft being built, one entry per profile in each of the three lists. They
    // are emptied after each loft, while the records themselves stay with the track.
    std::vector<const Spline::tbCrossSectionDesc*> m_Main;
    std::vector<const Spline::tbCrossSectionDesc*> m_Left;
    std::vector<const Spline::tbCrossSectionDesc*> m_Right;
    // Filled once by the opening and not cleared, so every section's road uses the same strip.
    std::vector<const Spline::tbCrossSectionDesc*> m_Road;
    // Also filled once by the opening; every loft description takes the whole list.
    std::vector<const tbLoftLODDesc*> m_LevelList;
    // The profile recorded last. The next section begins with these same splines, so neighbouring
    // lofts share their edge.
    ProfileSplines m_Current;
    // The source spline last used, as it stands in its set and not its fitted copy; sections take
    // their anchors from it.
    const tbISpline* m_Previous = nullptr;
    Shape m_OpeningShape;
    // Where the next path begins. The initial value equals the end of the opening path, so a
    // change to one needs the same change to the other.
    pm::Vec3 m_Start{0.0f, 100.0f, 0.0f};
    pm::Vec3 m_PreviousRotation;
};

void tbTrack::BuildGeometry() {
    tbTrackBuilder(*this).Build();
}

void tbTrackBuilder::LoadSets() {
    // The entries must stay in the order of SetKind, because the position in this array is used as
    // the kind.
    const std::array<std::pair<const wchar_t*, const std::wstring*>, tbTrack::kSetKindCount> files = {{
        {L"Track Side Cross Section Spline Set", &m_Track.m_Names.sideFile},
        {L"Track Middle Cross Section Spline Set", &m_Track.m_Names.middleFile},
        {L"Track Full Cross Section Spline Set", &m_Track.m_Names.fullFile},
        {L"Track Spline Offset Spline Set", &m_Track.m_Names.offsetFile},
        {L"Track Fence Spline Set", &m_Track.m_Names.fenceFile},
    }};
    for (std::size_t kind = 0; kind < files.size(); ++kind) {
        // A file's sets are recognised by the growth of the manager's list: with 7 sets before and
        // 9 after, sets 7 and 8 belong to this file.
        const int before = m_Splines.GetSplineSetCount();
        m_Splines.LoadSplineFile(files[kind].first, *files[kind].second);
        for (int i = before; i < m_Splines.GetSplineSetCount(); ++i) {
            m_Track.m_Sets[kind].push_back(m_Splines.GetSplineSet(i));
        }
    }
}

// Checks what the later steps index without testing, so it has to run after LoadSets and before
// any building. A new access to a set or node there needs its check here.
std::string tbTrackBuilder::FindInputProblem() const {
    const tbTrackOptions::Row& counts = m_Track.m_Options.GetRow(1);
    // The upper limit of the profile count drawn in BuildSection, before truncation. A minimum of
    // 3, a maximum of 6 and a spread of 1 give 0.999 * 4 + 3 = 6.996. Negative terms count as 0 so
    // that neither can hide a large other one.
    const float most = std::max(counts.spread * 0.999f * (counts.maximum + 1.0f - counts.minimum), 0.0f) +
                       std::max(counts.minimum, 0.0f);
    // Written as a negated comparison so that a value that is not a number is refused too.
    if (!(most <= kMaxProfiles)) {
        return fmt::format(
            "row 1 of the options file \"{}\" asks for up to {} profiles per section, more than {}",
            platform::os::ToUtf8(m_Track.m_Names.optionsFile), most, kMaxProfiles);
    }
    const std::string fullFile = platform::os::ToUtf8(m_Track.m_Names.fullFile);
    const std::string fenceFile = platform::os::ToUtf8(m_Track.m_Names.fenceFile);
    const auto& full = m_Track.m_Sets[tbTrack::kFull];
    if (full.empty() || full.front()->GetSplineCount() == 0) {
        return fmt::format("the full cross-section file \"{}\" has no set with a spline", fullFile);
    }
    // Every set is checked, since a section may draw any of them.
    for (std::size_t s = 0; s < full.size(); ++s) {
        const tbISplineSet& set = *full[s];
        if (set.GetSplineCount() == 0) {
            return fmt::format("set {} of the full cross-section file \"{}\" has no spline", s + 1, fullFile);
        }
        for (int v = 0; v < set.GetSplineCount(); ++v) {
            // FitInto reads nodes 0 to 9 of the source; further nodes are allowed but not copied.
            if (set.GetSplineGroup(v)->GetSpline()->GetNodeCount() < kProfileNodes) {
                return fmt::format(
                    "spline {} of set {} of the full cross-section file \"{}\" has fewer than {} nodes",
                    v + 1, s + 1, fullFile, kProfileNodes);
            }
        }
    }
    const auto& fences = m_Track.m_Sets[tbTrack::kFence];
    if (fences.size() < 2) {
        return fmt::format("the fence file \"{}\" has fewer than two sets", fenceFile);
    }
    // The first set supplies the left fence and the second the right one, and only the first
    // spline of each is used.
    for (std::size_t s = 0; s < 2; ++s) {
        if (fences[s]->GetSplineCount() == 0 ||
            fences[s]->GetSplineGroup(0)->GetSpline()->GetNodeCount() < kFenceNodes) {
            return fmt::format("set {} of the fence file \"{}\" has no fence of {} nodes", s + 1, fenceFile,
                               kFenceNodes);
        }
    }
    return {};
}

// The spread sets how much of the range above the minimum can be reached. From 2 to 6 with a
// spread of 0.5, a draw of 1 gives 4 and a draw of 0.5 gives 3.
float tbTrackBuilder::RowValue(int row) const {
    const tbTrackOptions::Row& values = m_Track.m_Options.GetRow(row);
    return values.minimum + Random() * values.spread * (values.maximum - values.minimum);
}

// Takes one random draw per row, in this order. Reordering the lines would give other shapes from
// the same random sequence. Row 4 is left out because it holds the section length.
Shape tbTrackBuilder::DrawShape() const {
    Shape shape;
    shape.a = RowValue(2);
    shape.b = RowValue(3);
    shape.c = RowValue(5);
    shape.d = RowValue(6);
    return shape;
}

tbTrackBuilder::ProfileSplines tbTrackBuilder::MakeProfileSplines(const std::wstring& name) {
    ProfileSplines made;
    made.main = m_Splines.CreateSpline(name, {}, {}, 0, nullptr);
    made.left = m_Splines.CreateSpline(name + L" FenceL", {}, {}, 0, nullptr);
    made.right = m_Splines.CreateSpline(name + L" FenceR", {}, {}, 0, nullptr);
    return made;
}

// Called for every node of a profile, but acts only at the two fence nodes: 2 fills the left
// spline from fence set 0, and 7 the right one from set 1.
void tbTrackBuilder::AttachFences(const ProfileSplines& profile, int index, const pm::Vec3& position) {
    if (index != 2 && index != 7) {
        return;
    }
    const auto& fences = m_Track.m_Sets[tbTrack::kFence];
    const tbISpline& fence = *fences[index == 2 ? 0 : 1]->GetSplineGroup(0)->GetSpline();
    tbISpline* target = index == 2 ? profile.left : profile.right;
    for (int j = 0; j < kFenceNodes; ++j) {
        const tbISplineNode* node = fence.GetNode(j);
        // The fence keeps its form and is moved to the profile node: a fence node at (0, 30, 0) on
        // a profile node at (-60, 5, 0) goes to (-60, 35, 0).
        target->AddNode(std::to_wstring(j), node->GetPosition() + position, node->GetNodeRotation(), 2, 0.0f,
                        0.0f, 0.0f, 0.0f, 0, nullptr);
    }
}

// Appends ten fitted nodes to the profile's main spline, which must be empty for the node numbers
// to agree, and hangs the fences on nodes 2 and 7. With inPlace a node is added as the source has
// it and then changed through its setters.
void tbTrackBuilder::FitInto(const ProfileSplines& profile, const tbISpline& source, const pm::Vec3& left,
                             const pm::Vec3& right, const Shape& shape, bool inPlace) {
    for (int i = 0; i < kProfileNodes; ++i) {
        const NodeValues copy = ValuesOf(*source.GetNode(i));
        if (!inPlace) {
            const NodeValues fitted = Fit(copy, i, left, right, shape);
            profile.main->AddNode(std::to_wstring(i), fitted.position, fitted.rotation, fitted.steps,
                                  fitted.inLength, fitted.outLength, 0.0f, 0.0f, 0, nullptr);
            AttachFences(profile, i, fitted.position);
            continue;
        }
        // A copy of the node first, then fitted where it stands.
        tbISplineNode* node =
            profile.main->AddNode(std::to_wstring(i), copy.position, copy.rotation, copy.steps, copy.inLength,
                                  copy.outLength, 0.0f, 0.0f, 0, nullptr);
        const NodeValues fitted = Fit(copy, i, left, right, shape);
        // Only the position and tangent lengths are set again, because Fit leaves the rotation and
        // step count unchanged.
        node->SetPosition(fitted.position);
        node->SetInTangentLength(fitted.inLength);
        node->SetOutTangentLength(fitted.outLength);
        AttachFences(profile, i, fitted.position);
    }
}

const Spline::tbCrossSectionDesc* tbTrackBuilder::MakeRecord(const std::wstring& name, tbISpline* spline,
                                                             float position) {
    // The records are held by pointer, so the address returned stays valid while the list grows;
    // the loft descriptions rely on that.
    m_Track.m_CrossSections.push_back(std::make_unique<Spline::tbCrossSectionDesc>(name, spline, position));
    return m_Track.m_CrossSections.back().get();
}

// Expects finished splines, as the bounds are computed from the nodes present at this moment. All
// three lists grow together, so equal indexes mean the same profile.
void tbTrackBuilder::Record(const ProfileSplines& profile, const std::wstring& main, const std::wstring& left,
                            const std::wstring& right, float position) {
    profile.main->ComputeBounds();
    m_Main.push_back(MakeRecord(main, profile.main, position));
    profile.left->ComputeBounds();
    m_Left.push_back(MakeRecord(left, profile.left, position));
    profile.right->ComputeBounds();
    m_Right.push_back(MakeRecord(right, profile.right, position));
}

tbLoftDesc tbTrackBuilder::MakeLoftDesc(const std::wstring& name,
                                        const std::vector<const Spline::tbCrossSectionDesc*>& sections,
                                        const std::wstring& material, int mode, float uScale,
                                        float vScale) const {
    return tbLoftDesc(name, sections, m_LevelList, material, mode, 0.0f, 1.0f, uScale, vScale, 0.0f, 0.0f,
                      m_Track.m_Orient);
}

// Builds the short entry piece from the flat profile to the first full set. It also prepares what
// the sections need: the road strip, the level list, the last profile and the last source spline.
void tbTrackBuilder::BuildOpening() {
    const tbDescTrack& names = m_Track.m_Names;
    // Opening profile 1: the unit profile stretched by the first shape.
    ProfileSplines first;
    first.main = m_Splines.CreateSpline(L"Track Cross Section Spline - Opening 1", {}, {}, 0, nullptr);
    first.left = m_Splines.CreateSpline(L"Track Cross Section Spline - Opening Fence L", {}, {}, 0, nullptr);
    first.right = m_Splines.CreateSpline(L"Track Cross Section Spline - Opening Fence R", {}, {}, 0, nullptr);
    m_OpeningShape = DrawShape();
    const Shape& shape = m_OpeningShape;
    for (int i = 0; i < kProfileNodes; ++i) {
        // With a = 200 and c = 50 the nodes run from -250 to 250, all at height d, and the fences
        // stand at -150 and 150.
        const pm::Vec3 position{kUnitProfileX[i] * (shape.a + shape.c), shape.d, 0.0f};
        first.main->AddNode(std::to_wstring(i), position, {}, 10, 0.0f, 0.0f, 0.0f, 0.0f, 0, nullptr);
        AttachFences(first, i, position);
    }
    Record(first, L"Track Cross Section Desc - Opening 1", L"Track Cross Section Desc - Opening Fence L",
           L"Track Cross Section Desc - Opening Fence R", 0.0f);

    // The road strip, a / 2 wide, for the whole track.
    tbISpline* road =
        m_Splines.CreateSpline(L"Track Cross Section Spline - Opening Road", {}, {}, 0, nullptr);
    road->AddNode(L"Road Node 1", {-shape.a / 4.0f, 0.5f, 0.0f}, {}, 2, 0.0f, 0.0f, 0.0f, 0.0f, 0, nullptr);
    road->AddNode(L"Road Node 2", {shape.a / 4.0f, 0.5f, 0.0f}, {}, 2, 0.0f, 0.0f, 0.0f, 0.0f, 0, nullptr);
    road->ComputeBounds();
    m_Road.push_back(MakeRecord(L"Track Cross Section Desc - Opening Road", road, 0.0f));

    // Opening profiles 2: the first full set fitted to the same shape.
    const tbISplineSet& full = *m_Track.m_Sets[tbTrack::kFull].front();
    for (int v = 0; v < full.GetSplineCount(); ++v) {
        const tbISplineGroup& entry = *full.GetSplineGroup(v);
        const tbISpline& source = *entry.GetSpline();
        const ProfileSplines made =
            MakeProfileSplines(L"Track Cross Section Spline - Opening " + std::to_wstring(v + 2));
        // The anchors are the source's own fence nodes, so nodes 2 and 7 land exactly at their
        // position times a and b.
        FitInto(made, source, source.GetNode(2)->GetPosition(), source.GetNode(7)->GetPosition(), shape,
                false);
        // The entry's value is an offset about 0.5 from the end of the loft: 0.5 gives position
        // 1.0 and 0.25 gives 0.75.
        Record(made, L"Track Cross Section Desc - Opening 2", L"Track Cross Section Desc - Opening 2 Fence L",
               L"Track Cross Section Desc - Opening 2 Fence R", entry.GetValue() - 0.5f + 1.0f);
        m_Current = made;
    }
    m_Previous = full.GetSplineGroup(full.GetSplineCount() - 1)->GetSpline();

    const std::array<std::pair<const wchar_t*, float>, 4> levels = {{{L"Track LOD Desc 1", 0.0f},
                                                                     {L"Track LOD Desc 2", 1000.0f},
                                                                     {L"Track LOD Desc 3", 1500.0f},
                                                                     {L"Track LOD Desc 4", 2000.0f}}};
    // Must be done before the first MakeLoftDesc, which passes the level list on.
    for (std::size_t i = 0; i < levels.size(); ++i) {
        m_Track.m_Levels.push_back(std::make_unique<tbLoftLODDesc>(levels[i].first, levels[i].second,
                                                                   static_cast<float>(i + 1), 1.0f));
        m_LevelList.push_back(m_Track.m_Levels.back().get());
    }
    const tbLoftDesc main =
        MakeLoftDesc(L"Track Loft Desc - Opening", m_Main, names.mainMaterial, 0, 1.0f, 1.0f);
    const tbLoftDesc left =
        MakeLoftDesc(L"Track Loft Desc - Opening Fence L", m_Left, names.fenceMaterial, 1, 100.0f, 1.0f);
    const tbLoftDesc right =
        MakeLoftDesc(L"Track Loft Desc - Opening Fence R", m_Right, names.fenceMaterial, 1, 100.0f, 1.0f);

    // The path falls from height 150 to 100 over 500 units of z and ends where the first section
    // starts. It is made before the loft, which is given the path by name.
    tbISpline* path = m_Splines.CreateSpline(L"Track Path Spline - Opening", {}, {}, 0, nullptr);
    path->AddNode(L"0", {0.0f, 150.0f, -500.0f}, {}, 50, 250.0f, 250.0f, 0.0f, 0.0f, 0, nullptr);
    path->AddNode(L"1", {0.0f, 100.0f, 0.0f}, {}, 50, 250.0f, 250.0f, 0.0f, 0.0f, 0, nullptr);
    path->ComputeBounds();
    m_Track.m_OpeningLoft = m_Meshes.CreateLoftFromDescs(
        L"Track Loft - Opening", L"Track Path Spline - Opening", {&main, &left, &right}, 0, nullptr);
    m_Main.clear();
    m_Left.clear();
    m_Right.clear();
}

// Builds one section: it draws the profiles, then the length, turn and pitch of a two-node path,
// and makes the surface, fence and road lofts from them. At the end it stores the path's end and
// rotation for the next section.
void tbTrackBuilder::BuildSection(int k) {
    const tbDescTrack& names = m_Track.m_Names;
    const tbTrackOptions& options = m_Track.m_Options;
    const std::wstring number = std::to_wstring(k);
    m_Main.push_back(MakeRecord(L"Track Cross Section Desc - 1", m_Current.main, 0.0f));
    m_Left.push_back(MakeRecord(L"Track Cross Section Desc - Fence L", m_Current.left, 0.0f));
    m_Right.push_back(MakeRecord(L"Track Cross Section Desc - Fence R", m_Current.right, 0.0f));

    const tbTrackOptions::Row& counts = options.GetRow(1);
    // Both terms are truncated separately. A minimum of 3, a maximum of 6 and a spread of 1 give 3
    // to 6 profiles; without the 0.999 a draw of 1 would give 7.
    const int profiles =
        TruncateToInt(Random() * counts.spread * 0.999f * (counts.maximum + 1.0f - counts.minimum)) +
        TruncateToInt(counts.minimum);
    const auto& fullSets = m_Track.m_Sets[tbTrack::kFull];
    // Starts at 1 because the carried-over profile is number 0. A count of 1 or less adds none,
    // which also keeps the division by profiles - 1 below from meeting zero.
    for (int j = 1; j < profiles; ++j) {
        const Shape shape = DrawShape();
        // Spaces the profiles evenly up to the end of the loft: with 5 of them, at 0.25, 0.5, 0.75
        // and 1.
        const float t = static_cast<float>(j) / static_cast<float>(profiles - 1);
        // With 3 sets a draw of 1 gives 2.997 and so index 2; the min guards the upper end against
        // rounding.
        const std::size_t chosen =
            std::min(static_cast<std::size_t>(Random() * 0.999f * static_cast<float>(fullSets.size())),
                     fullSets.size() - 1);
        const tbISplineSet& set = *fullSets[chosen];
        for (int v = 0; v < set.GetSplineCount(); ++v) {
            const tbISplineGroup& entry = *set.GetSplineGroup(v);
            const bool tenNodes = m_Previous->GetNodeCount() == kProfileNodes;
            // The anchors come from the source used before, not from the spline being fitted, and
            // are the same for all the splines of the chosen set, as m_Previous changes only after
            // the loop.
            const pm::Vec3 left = m_Previous->GetNode(tenNodes ? 2 : 0)->GetPosition();
            const pm::Vec3 right = m_Previous->GetNode(tenNodes ? 7 : 5)->GetPosition();
            // The manager's spline count goes into the name, and it grows with every profile, so
            // the names differ between profiles and sections.
            const ProfileSplines made = MakeProfileSplines(L"Track Cross Section Spline - " +
                                                           std::to_wstring(m_Splines.GetSplineCount()));
            FitInto(made, *entry.GetSpline(), left, right, shape, true);
            const std::wstring name = L"Track Cross Section Desc - " + std::to_wstring(j + 1);
            Record(made, name, name + L" FenceL", name + L" FenceR", entry.GetValue() - 0.5f + t);
            m_Current = made;
        }
        m_Previous = set.GetSplineGroup(set.GetSplineCount() - 1)->GetSpline();
    }

    const std::wstring descName = L"Track Loft Desc - " + number;
    const tbLoftDesc main = MakeLoftDesc(descName, m_Main, names.mainMaterial, 0, 1.0f, 1.0f);
    const tbLoftDesc left = MakeLoftDesc(descName + L" FenceL", m_Left, names.fenceMaterial, 1, 100.0f, 1.0f);
    const tbLoftDesc right =
        MakeLoftDesc(descName + L" FenceR", m_Right, names.fenceMaterial, 1, 100.0f, 1.0f);
    const tbLoftDesc road = MakeLoftDesc(descName + L" Road", m_Road, names.roadMaterial, 1, 20.0f, 2.0f);

    // The section's length covers at least its profiles' width.
    float minX = 1000000.0f;
    float maxX = -1000000.0f;
    for (const Spline::tbCrossSectionDesc* section : m_Main) {
        for (int n = 0; n < section->spline->GetNodeCount(); ++n) {
            const pm::Vec3 position = section->spline->GetNode(n)->GetPosition();
            minX = std::min(minX, position.x);
            maxX = std::max(maxX, position.x);
        }
    }
    const float width = maxX - minX;
    const tbTrackOptions::Row& lengths = options.GetRow(4);
    // Drawn between the row's limits and then raised to the width if needed: with limits of 1000
    // and 2000 a draw of 1 gives 1999, but profiles 2400 wide make it 2400.
    float length = Random() * 0.999f * (lengths.maximum - lengths.minimum) + lengths.minimum;
    length = std::max(length, width);
    const tbTrackOptions::Row& turns = options.GetRow(7);
    // The row holds percentages that limit the draw and do not scale it. With 20 and 80, a draw of
    // 0.1 becomes 0.2, 0.5 stays, and 0.95 becomes 0.8. The max keeps the limits in the order
    // std::clamp requires.
    const float turn =
        std::clamp(Random(), turns.minimum / 100.0f, std::max(turns.minimum, turns.maximum) / 100.0f);
    // Half the full range times the turn: 0.5 gives about 0.39 radians, or 22.5 degrees. The next
    // draw decides the side.
    float yaw = (m_Track.m_TurnMaximum - m_Track.m_TurnMinimum) * 0.5f * turn;
    if (Random() > 0.5f) {
        yaw = -yaw;
    }
    const tbTrackOptions::Row& pitches = options.GetRow(8);
    const float lean =
        std::clamp(Random(), pitches.minimum / 100.0f, std::max(pitches.minimum, pitches.maximum) / 100.0f);
    const float pitch = m_Track.m_PitchMinimum + (m_Track.m_PitchMaximum - m_Track.m_PitchMinimum) * lean;
    const pm::Vec3 direction =
        pm::TransformNormal({0.0f, 0.0f, 1.0f}, pm::RotationYawPitchRoll(yaw, pitch, 0.0f));
    const pm::Vec3 end = m_Start + direction * length;
    const pm::Vec3 endRotation{yaw, pitch, 0.0f};
    const std::wstring pathName = L"Track Path Spline - " + number;
    tbISpline* path = m_Splines.CreateSpline(pathName, {}, {}, 0, nullptr);
    // Half the length, so a section of 1000 gets tangents of 500 at both ends.
    const float tangent = length * 1.5f / 3.0f;
    // Starting with the last section's end rotation makes the path leave the joint in the
    // direction in which the previous one arrived.
    path->AddNode(L"0", m_Start, m_PreviousRotation, 50, tangent, tangent, 0.0f, 0.0f, 0, nullptr);
    path->AddNode(L"1", end, endRotation, 50, tangent, tangent, 0.0f, 0.0f, 0, nullptr);
    path->ComputeBounds();

    // A loft that could not be made is left out, while the 2D record below is added regardless, so
    // the two lists share their indexes only when every loft was made.
    if (tbILoft* loft = m_Meshes.CreateLoftFromDescs(L"Track Loft - " + number, pathName,
                                                     {&main, &left, &right, &road}, 0, nullptr)) {
        m_Track.m_SectionLofts.push_back(loft);
    }
    // Takes the main records, so it has to come before m_Main is cleared.
    m_Track.m_2DSplines.push_back(
        std::make_unique<Spline::tb2DSplineDesc>(L"Track Loft 2D Spline - " + number, path, m_Main));
    m_Track.m_2DSplineViews.push_back(m_Track.m_2DSplines.back().get());
    m_Main.clear();
    m_Left.clear();
    m_Right.clear();
    m_Start = end;
    m_PreviousRotation = endRotation;
}

void tbTrackBuilder::Build() {
    LoadSets();
    // A refusal leaves the loaded sets listed in the track but makes no splines or lofts.
    const std::string problem = FindInputProblem();
    if (!problem.empty()) {
        platform::os::LogWarningOnce(
            problem, "Track \"" + platform::os::ToUtf8(m_Track.GetName()) + "\" refused: " + problem);
        return;
    }
    // Enlarges the fences three times in the loaded splines themselves, so it must run once only
    // and before the first AttachFences: a node at height 10 moves to 30.
    for (int j = 0; j < kFenceNodes; ++j) {
        for (std::size_t set = 0; set < 2; ++set) {
            tbISplineNode* node =
                m_Track.m_Sets[tbTrack::kFence][set]->GetSplineGroup(0)->GetSpline()->GetNode(j);
            node->SetPosition(node->GetPosition() * 3.0f);
        }
    }
    BuildOpening();
    for (int k = 0; k < kSectionCount; ++k) {
        BuildSection(k);
    }
}

}  // namespace Tamber::Mesh
