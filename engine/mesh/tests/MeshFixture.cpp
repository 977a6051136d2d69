/*
 * Builds the quad geometry, the plain material and the pick calls that mesh tests share. The last
 * two go through the singleton material manager and root, so both must exist before a call.
 */
#include "engine/mesh/tests/MeshFixture.h"

#include "engine/core/Root/Tamber.h"

namespace mesh_test {

Tamber::Mesh::tbPartGeometry Quad(float x0, float y0, float x1, float y1, float z) {
    Tamber::Mesh::tbPartGeometry quad;
    auto corner = [&](float x, float y, float u, float v) {
        Tamber::Mesh::tbStaticMeshVertex vertex{};
        vertex.position = {x, y, z, 0.0f};
        vertex.uv = {u, v};
        quad.vertices.push_back(vertex);
    };
    // Corners run from (x0, y1) round to (x0, y0), with v = 0 at y1; the two triangles share the
    // diagonal from corner 0 to corner 2.
    corner(x0, y1, 0.0f, 0.0f);
    corner(x1, y1, 1.0f, 0.0f);
    corner(x1, y0, 1.0f, 1.0f);
    corner(x0, y0, 0.0f, 1.0f);
    quad.indices = {0, 1, 2, 0, 2, 3};
    return quad;
}

Tamber::Material::tbIMaterial* CreateWhiteMaterial(const std::wstring& name) {
    return Tamber::Material::tbMaterialManager::GetInstance()->CreateSimpleMaterial(
        name, L"Textures\\White.tga", L"Unlit Vertex Shader", L"Unlit Pixel Shader", 0, 0, 0, nullptr);
}

const Tamber::tbPickResult& PickSegment(Tamber::tbInstance* instance, const platform::math::Vec3& start,
                                        const platform::math::Vec3& end, int filter) {
    Tamber::Tamber* root = Tamber::Tamber::GetInstance();
    // Cleared first, so that a miss cannot leave the hit of an earlier pick behind.
    root->SetPickResult({});
    root->SetPickRay(start, end);
    root->SetPickFilter(filter);
    instance->Fire(Tamber::Events::kPick);
    return root->GetPickResult();
}

}  // namespace mesh_test
