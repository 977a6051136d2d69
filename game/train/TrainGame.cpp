/*
 * Fills the game's list of train descriptions and builds trains from it. Before BuildTrain runs,
 * the list must hold an entry at m_TrainDescIndex; the built train goes to the end of m_TrainList.
 */
#include "engine/core/Process/Process.h"
#include "game/core/Game.h"
#include "game/train/SteelTrain.h"
#include "game/train/TrainBuild.h"

namespace Tamber {

int tbGame::MakeSteelTrainDesc() {
    m_TrainDescList.push_back(SteelTrainDesc(true));
    return 1;
}

int tbGame::MakeSteelTrainDescLowPoly() {
    m_TrainDescList.push_back(SteelTrainDesc(false));
    return 1;
}

void tbGame::BuildTrain() {
    tbTrainSite site;
    site.quadTree = m_QuadTree;
    site.world = m_World;
    site.frameTexture = SteelTrainFrameTexture(m_DetailLevel != 0);
    site.levelFolder = m_LevelFolder;
    site.onHit = MakeDelegate(this, &tbGame::RecordTrainHit);
    // The leading scope picks the free function; the bare name would find this method.
    m_TrainList.push_back(
        ::Tamber::BuildTrain(m_TrainDescList[static_cast<std::size_t>(m_TrainDescIndex)], site));
}

}  // namespace Tamber
