#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Element/Instance.h"
#include "engine/core/Entity/IEntity.h"
#include "engine/mesh/Billboard/IBillboard.h"
#include "engine/mesh/MeshManager/IMeshManager.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/proceduralgardens/Branch/IBranch.h"
#include "engine/proceduralgardens/interfaces/IProceduralGardensManager.h"
#include "game/core/Game.h"
#include "game/core/TrackObjective.h"
#include "game/track/Supports/SupportPiece.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "platform/image/Image.h"
#include "platform/image/ImageFiles.h"
#include "platform/os/Files.h"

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

// Whether `pixel` shows the sky box: within `tolerance` in every channel of
// a texel of the sky's wall texture, whose rows run from the lid's colour to
// the horizon's, as the data set has it.
inline bool LooksLikeSky(std::uint32_t pixel, int tolerance = 3) {
    static const std::vector<std::uint32_t> texels = [] {
        std::vector<std::uint32_t> read;
        std::string error;
        const auto bytes = platform::os::ReadWholeFile(
            std::filesystem::path(WHIRLCREST_TEST_DATA_DIR) / "Textures" / "skies" / "dusko1_rt.tga", error);
        platform::image::Image image;
        if (!bytes || !platform::image::DecodeImage(*bytes, "dusko1_rt.tga", image, error) ||
            image.format != platform::gfx::Format::A8R8G8B8) {
            return read;
        }
        const platform::image::ImageLevel& level = image.At(0, 0);
        for (int y = 0; y < level.height; ++y) {
            for (int x = 0; x < level.width; ++x) {
                const std::size_t at = static_cast<std::size_t>(y) * level.rowPitch + std::size_t{4} * x;
                read.push_back(static_cast<std::uint32_t>(level.bytes[at]) |
                               static_cast<std::uint32_t>(level.bytes[at + 1]) << 8 |
                               static_cast<std::uint32_t>(level.bytes[at + 2]) << 16);
            }
        }
        return read;
    }();
    return std::any_of(texels.begin(), texels.end(), [&](std::uint32_t texel) {
        return std::abs(Red(pixel) - Red(texel)) <= tolerance &&
               std::abs(Green(pixel) - Green(texel)) <= tolerance &&
               std::abs(Blue(pixel) - Blue(texel)) <= tolerance;
    });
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
// pieces, the train, and every tree with its trunk and the grass, whose
// sizes and sway are drawn at random. Supports stay.
inline void HideTrackTrainAndVegetation(const Tamber::tbGame& game) {
    for (const Tamber::tbTrackPiece* piece : game.m_TrackPieceList) {
        HidePiece(*piece);
    }
    for (const auto& opening : game.m_OpeningPieces) {
        if (opening != nullptr) {
            HidePiece(*opening);
        }
    }
    // The park's pre-placed sections are track too.
    for (const auto& instance : game.m_ObjectiveInstanceList) {
        if (const auto* section = dynamic_cast<const Tamber::tbGame::tbTrack*>(instance.get())) {
            for (const Tamber::tbTrackPiece* piece : section->pieces) {
                HidePiece(*piece);
            }
        }
    }
    for (const auto& train : game.m_TrainList) {
        for (const auto& part : train->parts) {
            part->instance->SetEnabled(0);
        }
    }
    auto* gardens = Tamber::ProceduralGardens::tbIProceduralGardensManager::GetInstance();
    for (int i = 0; i < gardens->GetBranchCount(); ++i) {
        HideInstances(gardens->GetBranch(i));
    }
    HideInstances(Tamber::tbIMeshManager::GetInstance()->FindStaticMesh(L"Trunk1"));
    HideInstances(Tamber::tbIMeshManager::GetInstance()->FindBillboard(L"Grass"));
    HideInstances(Tamber::tbIMeshManager::GetInstance()->FindBillboard(L"Grass2"));
}

inline void HideSupports(const Tamber::tbGame& game) {
    for (const auto& support : game.m_SupportPieceList) {
        support->instance->SetEnabled(0);
    }
}

}  // namespace application_test
