#pragma once

#include <cstdint>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "game/core/Game.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"

namespace application_test {

// The channels of a read-back pixel, 0xAARRGGBB.
inline int Red(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 16) & 0xFF);
}
inline int Green(std::uint32_t pixel) {
    return static_cast<int>((pixel >> 8) & 0xFF);
}
inline int Blue(std::uint32_t pixel) {
    return static_cast<int>(pixel & 0xFF);
}

// Disables every placed copy of `mesh` (none when it is null).
inline void HideInstances(const Tamber::tbIEntity* mesh) {
    for (int i = 0; mesh != nullptr && i < mesh->GetInstanceCount(); ++i) {
        mesh->GetInstance(i)->SetEnabled(0);
    }
}

inline void HidePiece(const Tamber::tbTrackPiece& piece) {
    piece.loftInstance->SetEnabled(0);
    for (const auto& entity : piece.entities) {
        for (Tamber::tbINode* copy : entity->instances) {
            copy->SetEnabled(0);
        }
    }
}

// Hides what a fixed view of the park leaves out: the track with its opening
// pieces, the train, and the trees and grass, whose sizes and sway are drawn
// at random. Supports stay.
inline void HideTrackTrainAndVegetation(const Tamber::tbGame& game) {
    for (const Tamber::tbTrackPiece* piece : game.m_TrackPieceList) {
        HidePiece(*piece);
    }
    for (const auto& opening : game.m_OpeningPieces) {
        if (opening != nullptr) {
            HidePiece(*opening);
        }
    }
    for (const auto& train : game.m_TrainList) {
        for (const auto& part : train->parts) {
            part->instance->SetEnabled(0);
        }
    }
    HideInstances(
        Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance()->FindBranch(L"SmallTree"));
    HideInstances(Tamber::tbIMeshManager::GetInstance()->FindBillboard(L"Grass"));
}

inline void HideSupports(const Tamber::tbGame& game) {
    for (const auto& support : game.m_SupportPieceList) {
        support->instance->SetEnabled(0);
    }
}

}  // namespace application_test
