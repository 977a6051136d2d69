#include <fmt/xchar.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/EventManager/IEventManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Helpers/MathHelpers.h"
#include "engine/core/Root/Tamber.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveDescCheck.h"
#include "engine/mesh/PrimitiveMeshData/PrimitiveMeshData.h"
#include "platform/math/Math.h"

namespace Tamber::Mesh {

namespace pm = platform::math;

namespace {

// A cylinder of `cylinders` resting on a later one, whose ends a single pass
// would read from the build before.
bool RestsOnALaterCylinder(const std::vector<tbCylinderDesc*>& cylinders) {
    for (std::size_t i = 0; i < cylinders.size(); ++i) {
        const tbCylinderDesc& cylinder = *cylinders[i];
        for (const auto& [join, link] : {std::pair{cylinder.startJoin, cylinder.startJoinIndex},
                                         std::pair{cylinder.endJoin, cylinder.endJoinIndex}}) {
            if (join == tbCylinderDesc::kAttach && link != -1 && static_cast<std::size_t>(link) > i) {
                return true;
            }
        }
    }
    return false;
}

constexpr float kTwoPi = 6.2831855f;
constexpr float kQuarterTurn = 1.5707964f;
// Directions whose x and z are both below this count as vertical.
constexpr float kVerticalTolerance = 0.001f;
// How far a leg looks for the ground.
constexpr float kGroundRayLength = 10000.0f;
// The pick filter of the ground's pickables.
constexpr int kGroundPickKind = 1;
// The planar texture mapping covers this square of the world, centred on the origin.
constexpr float kPlanarHalfSize = 1280.0f;
constexpr float kPlanarSize = 2560.0f;

// The frame at `eye` whose +z runs along `along` and whose +y leans to `up`:
// the inverse of the left-handed look-at.
pm::Matrix FrameAt(const pm::Vec3& eye, const pm::Vec3& along, const pm::Vec3& up) {
    pm::Matrix frame = pm::Identity();
    pm::Inverse(pm::LookAtLH(eye, eye + along, up), frame);
    return frame;
}

pm::Vec3 ToWorldDirection(const pm::Vec3& direction, const pm::Matrix& world) {
    return pm::Normalize(pm::TransformNormal(direction, world));
}

// The direction of a mitred end: halfway between the two cylinders'.
pm::Vec3 EndDirection(const tbCylinderDesc& cylinder, std::int32_t join, std::int32_t link,
                      const std::vector<tbCylinderDesc*>& cylinders) {
    if (join != tbCylinderDesc::kMitre || link == -1) {
        return cylinder.direction;
    }
    return pm::Normalize(cylinder.direction + cylinders[static_cast<std::size_t>(link)]->direction);
}

// The point of the attached cylinder's built axis at the fraction along its
// nominal axis where `nominal` (an end of the attaching cylinder) lies.
pm::Vec3 OnAxis(const tbCylinderDesc& axis, const pm::Vec3& nominal) {
    const pm::Vec3 half = axis.direction * (axis.length / 2.0f);
    const pm::Vec3 first = axis.centre - half;
    const pm::Vec3 last = axis.centre + half;
    const float t = pm::Length(nominal - first) / pm::Length(last - first);
    const pm::Vec3 built = axis.endPoint - axis.startPoint;
    return axis.startPoint + pm::Normalize(built) * t * pm::Length(built);
}

// Appends the two triangles of one ring side to a level part; a list that is
// full takes nothing more, and the closing check reports the count.
void AppendSide(tbPrimitiveMeshData::tbLODPart& level, const std::array<int, 6>& corners) {
    if (level.writePosition + 6 <= static_cast<int>(level.indices.size())) {
        std::uint16_t* out = level.indices.data() + level.writePosition;
        for (int corner : corners) {
            *out++ = static_cast<std::uint16_t>(corner);
        }
    }
    level.writePosition += 6;
}

}  // namespace

int tbPrimitiveMeshData::BuildCylinders(int flags) {
    std::vector<const tbPrimitiveDesc*> descs;
    for (const auto& part : m_Parts) {
        descs.push_back(&part->desc);
    }
    const std::wstring problem = FindPrimitiveDescProblem(descs, m_Settings.batchCopies);
    if (!problem.empty()) {
        ShowFatalError(fmt::format(L"PrimitiveMeshData \"{}\": {}", GetName(), problem));
    }
    const bool fullBuild = (flags & 1) == 0;
    if (fullBuild) {
        m_VertexTotal = 0;
        m_LODs.clear();
    }
    for (const auto& part : m_Parts) {
        if (!part->desc.shapes.empty() &&
            dynamic_cast<tbCylinderDesc*>(part->desc.shapes.front()) != nullptr) {
            BuildCylinderPart(*part, fullBuild);
        }
    }
    return 1;
}

void tbPrimitiveMeshData::AllocatePart(tbPrimitiveMeshDataBasePart& part,
                                       const std::vector<tbCylinderDesc*>& cylinders) {
    part.vertexCount = 0;
    for (const tbCylinderDesc* cylinder : cylinders) {
        part.vertexCount += 2 * cylinder->segments;
    }
    part.vertices.assign(static_cast<std::size_t>(part.vertexCount), tbStaticMeshVertex{});
    m_VertexTotal += part.vertexCount;

    part.lodParts.clear();
    const std::size_t levels = std::max<std::size_t>(part.desc.lods.size(), 1);
    for (std::size_t i = 0; i < levels; ++i) {
        const tbPrimitiveLODDesc* lod = i < part.desc.lods.size() ? part.desc.lods[i] : nullptr;
        const float detail = lod != nullptr ? lod->detail : 1.0f;
        // A level the build cannot fill fails the closing check; the clamp
        // only keeps a wild detail from sizing the list.
        const float wanted = std::trunc(detail * static_cast<float>(part.vertexCount));
        const float limit = static_cast<float>(part.vertexCount + 1);
        auto& level = part.lodParts.emplace_back(std::make_unique<tbLODPart>());
        level->triangleCount = std::isfinite(wanted) ? static_cast<int>(std::clamp(wanted, 0.0f, limit)) : 0;
        level->indices.assign(3 * static_cast<std::size_t>(level->triangleCount), 0);
        if (m_LODs.size() < i + 1) {
            auto& record = m_LODs.emplace_back(std::make_unique<tbLOD>());
            record->distance = lod != nullptr ? lod->distance : 0.0f;
        }
        m_LODs[i]->triangleCount += level->triangleCount;
    }
}

void tbPrimitiveMeshData::BuildCylinderPart(tbPrimitiveMeshDataBasePart& part, bool fullBuild) {
    std::vector<tbCylinderDesc*> cylinders;
    for (tbPrimitiveDataDesc* shape : part.desc.shapes) {
        cylinders.push_back(dynamic_cast<tbCylinderDesc*>(shape));
    }
    if (fullBuild) {
        AllocatePart(part, cylinders);
    }
    PlaceCylinders(part, cylinders, fullBuild);
    if (RestsOnALaterCylinder(cylinders)) {
        // Only the vertices again: the indices stand.
        PlaceCylinders(part, cylinders, false);
    }
}

void tbPrimitiveMeshData::PlaceCylinders(tbPrimitiveMeshDataBasePart& part,
                                         const std::vector<tbCylinderDesc*>& cylinders, bool fullBuild) {
    pm::Vec3 forward;
    pm::Vec3 up;
    AnglesToVectors(m_Rotation, forward, up);
    const pm::Matrix world = FrameAt(m_Position, forward, up);
    const pm::Matrix quarter = pm::RotationAxis({0.0f, 1.0f, 0.0f}, kQuarterTurn);

    int written = 0;
    int ringBase = 0;
    for (tbCylinderDesc* cylinder : cylinders) {
        const pm::Vec3& direction = cylinder->direction;
        const pm::Vec3 startDirection =
            EndDirection(*cylinder, cylinder->startJoin, cylinder->startJoinIndex, cylinders);
        // A vertical cylinder's start ring leans to +z. Its side is chosen so
        // that side and up keep the order the other cylinders have (up =
        // direction x side): the end ring's up is taken the same way, and a
        // fixed side of +x would turn the end ring of an upward cylinder half
        // round against its start ring.
        pm::Vec3 startUp{0.0f, 0.0f, 1.0f};
        pm::Vec3 side = pm::Cross(startUp, startDirection);
        if (std::fabs(startDirection.x) >= kVerticalTolerance ||
            std::fabs(startDirection.z) >= kVerticalTolerance) {
            side = pm::TransformNormal(pm::Normalize(pm::Vec3{startDirection.x, 0.0f, startDirection.z}),
                                       quarter);
            startUp = pm::Cross(startDirection, side);
        }
        const pm::Vec3 endDirection =
            EndDirection(*cylinder, cylinder->endJoin, cylinder->endJoinIndex, cylinders);
        const pm::Vec3 endUp = pm::Cross(endDirection, side);

        const pm::Vec3 axisWorld = ToWorldDirection(direction, world);
        const pm::Vec3 centreWorld = pm::TransformCoord(cylinder->centre, world);
        const pm::Vec3 half = direction * (cylinder->length / 2.0f);
        const pm::Vec3 halfWorld = axisWorld * (cylinder->length / 2.0f);

        pm::Vec3 start = centreWorld - halfWorld;
        if (cylinder->startJoin == tbCylinderDesc::kAttach && cylinder->startJoinIndex != -1) {
            start = OnAxis(*cylinders[static_cast<std::size_t>(cylinder->startJoinIndex)],
                           cylinder->centre - half);
        }
        cylinder->startPoint = start;

        pm::Vec3 end = centreWorld + halfWorld;
        if (cylinder->endJoin == tbCylinderDesc::kAttach && cylinder->endJoinIndex != -1) {
            end =
                OnAxis(*cylinders[static_cast<std::size_t>(cylinder->endJoinIndex)], cylinder->centre + half);
        } else if (cylinder->extendToHit != 0 && m_GroundEvents != nullptr) {
            end = PickGround(centreWorld - halfWorld, centreWorld + axisWorld * kGroundRayLength, end);
        }
        cylinder->endPoint = end;

        const std::array<pm::Matrix, 2> frames = {
            FrameAt(start, ToWorldDirection(startDirection, world), ToWorldDirection(startUp, world)),
            FrameAt(end, ToWorldDirection(endDirection, world), ToWorldDirection(endUp, world))};
        const int segments = cylinder->segments;
        const float angleStep = kTwoPi / static_cast<float>(segments);
        const float around = static_cast<float>(segments - 1);
        for (int ring = 0; ring < 2; ++ring) {
            for (int k = 0; k < segments; ++k) {
                const float theta = angleStep * static_cast<float>(k);
                const float s = std::sin(theta);
                const float c = std::cos(theta);
                const pm::Vec3 position =
                    pm::TransformCoord({cylinder->radius * s, cylinder->radius * c, 0.0f}, frames[ring]);
                tbStaticMeshVertex vertex;
                vertex.position = {position.x, position.y, position.z, 0.0f};
                // The start ring's frame gives both rings their normals.
                vertex.normal = pm::Normalize(pm::TransformNormal({s, c, 0.0f}, frames[0]));
                vertex.tangent = direction;
                vertex.binormal = pm::Normalize(pm::Cross(vertex.normal, vertex.tangent));
                switch (part.desc.uvMode) {
                    case tbPrimitiveDesc::kAroundAndAlong:
                        vertex.uv = {static_cast<float>(k) / around, static_cast<float>(ring)};
                        break;
                    case tbPrimitiveDesc::kAroundAndLength:
                        vertex.uv = {static_cast<float>(k) / around,
                                     static_cast<float>(ring) * cylinder->length};
                        break;
                    default:
                        vertex.uv = {(position.x + kPlanarHalfSize) / kPlanarSize,
                                     (position.z + kPlanarHalfSize) / kPlanarSize};
                        break;
                }
                // A rebuild of records whose counts changed writes nothing
                // past the array; the closing check reports it.
                if (written < static_cast<int>(part.vertices.size())) {
                    part.vertices[static_cast<std::size_t>(written)] = vertex;
                }
                ++written;
                if (!fullBuild || ring != 0) {
                    continue;
                }
                // Ring vertices are numbered from the cylinder's own first
                // vertex, so cylinders of different side counts index
                // their own rings.
                const int first = ringBase + k;
                const int next = k + 1 < segments ? first + 1 : ringBase;
                for (const auto& level : part.lodParts) {
                    AppendSide(*level,
                               {first, first + segments, next, next, first + segments, next + segments});
                }
            }
        }
        ringBase += 2 * segments;
    }

    if (written != part.vertexCount) {
        ShowFatalError(L"Vertices don't match in PrimitiveMeshData");
    }
    if (fullBuild) {
        for (const auto& level : part.lodParts) {
            if (level->writePosition != 3 * level->triangleCount) {
                ShowFatalError(L"Indices don't match in PrimitiveMeshData");
            }
        }
    }
}

pm::Vec3 tbPrimitiveMeshData::PickGround(const pm::Vec3& from, const pm::Vec3& to,
                                         const pm::Vec3& fallback) const {
    Tamber* root = Tamber::GetInstance();
    root->SetPickResult({});
    root->SetPickFilter(kGroundPickKind);
    root->SetPickRay(from, to);
    m_GroundEvents->Fire(Events::kPick);
    const tbPickResult& result = root->GetPickResult();
    return result.hit == 1 ? result.point : fallback;
}

}  // namespace Tamber::Mesh
