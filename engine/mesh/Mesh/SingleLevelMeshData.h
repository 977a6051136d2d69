#pragma once

#include "engine/mesh/Mesh/IMeshData.h"

namespace Tamber {
class tbLOD;
}  // namespace Tamber

namespace Tamber::Mesh {

// The answers of mesh data drawn at one level alone: no level records, no
// level limit to honour, and the user index a caller hands it.
template <class Interface>
class tbSingleLevelMeshData : public Interface {
public:
    int GetLODCount() const override { return 0; }
    int SelectLOD(int) override { return 1; }
    tbLOD* GetLOD(int) const override { return nullptr; }
    int SetLODLimit(int) override { return 1; }
    int GetLODLimit() const override { return -1; }
    int SetUserIndex(int index) override {
        m_UserIndex = index;
        return 1;
    }
    int GetUserIndex() const override { return m_UserIndex; }

private:
    int m_UserIndex = -1;
};

}  // namespace Tamber::Mesh
