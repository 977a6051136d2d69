/*
 * Picks the type of support for a point of the track: its attitude between two spline steps and
 * its height above the ground choose a group, and the group lists passed to CreateSupportDescs
 * supply the member.
 */
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportChoice.h"
#include "game/track/Supports/SupportDescs.h"

namespace Tamber {

int tbGame::CreateSupportDescs() {
    return Tamber::CreateSupportDescs(m_SupportLODDescList, m_SupportDescList, m_SupportGroupList,
                                      m_SupportConfigList);
}

int tbGame::ChooseSupportType(const tbSplineStep& current, const tbSplineStep& earlier) {
    const platform::math::Vec3& at = current.position;
    // Negative where the track runs below the ground.
    const float heightAboveGround = at.y - GetGroundHeight(at.x, at.y, at.z);
    const int group = SupportGroupFor(SupportAttitudeOf(current, earlier), heightAboveGround);
    return ChooseSupportTypeOfGroup(m_SupportGroupList, group, m_SupportGroupIndex, m_SupportGroupMember);
}

}  // namespace Tamber
