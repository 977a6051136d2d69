#pragma once

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EventManager/EventManager.h"
#include "engine/core/Parameters/IParameters.h"
#include "engine/core/Process/Process.h"
#include "engine/mesh/Loft/LoftDescs.h"
#include "engine/mesh/TrackMesh/ITrack.h"
#include "engine/mesh/TrackMesh/TrackOptions.h"

namespace Tamber {
class tbISplineSet;
}

namespace Tamber {

// Asks for a "tbTrack": the track's name, the material names of the main
// surface, the fences and the road, and the paths of the options file and of
// the side, middle, full cross-section, spline-offset and fence spline files.
struct tbDescTrack : tbDesc<tbDescTrack> {
    tbDescTrack(std::wstring name, std::wstring mainMaterial, std::wstring fenceMaterial,
                std::wstring roadMaterial, std::wstring optionsFile, std::wstring sideFile,
                std::wstring middleFile, std::wstring fullFile, std::wstring offsetFile,
                std::wstring fenceFile)
        : tbDesc(std::move(name)),
          mainMaterial(std::move(mainMaterial)),
          fenceMaterial(std::move(fenceMaterial)),
          roadMaterial(std::move(roadMaterial)),
          optionsFile(std::move(optionsFile)),
          sideFile(std::move(sideFile)),
          middleFile(std::move(middleFile)),
          fullFile(std::move(fullFile)),
          offsetFile(std::move(offsetFile)),
          fenceFile(std::move(fenceFile)) {}

    std::wstring mainMaterial;
    std::wstring fenceMaterial;
    std::wstring roadMaterial;
    std::wstring optionsFile;
    std::wstring sideFile;
    std::wstring middleFile;
    std::wstring fullFile;
    std::wstring offsetFile;
    std::wstring fenceFile;
};

}  // namespace Tamber

namespace Tamber::Mesh {

// The track process, made by the "tbTrack" creator: reads its options file
// and spline files and builds its lofts while it is constructed. It owns the
// cross-section, level and 2-D spline records the lofts point to; the lofts
// belong to the mesh manager, the splines and sets to the spline manager.
class tbTrack : public tbITrack, public tbProcess, public tbEventManager {
public:
    // A null Desc, or one of another kind, is the fatal "Track constructor
    // error"; an options file that cannot be opened is the fatal "Unable to
    // open options file". Input that does not hold what the builder needs
    // (a malformed options file, missing spline sets or short profiles) is
    // logged naming the file and what is missing, and the track is refused:
    // it is made without lofts.
    explicit tbTrack(const tbIParameters* desc);
    // Fires Events::kShutdown on its own event manager and deletes the records
    // it owns.
    ~tbTrack() override;

    const std::wstring& GetName() const override { return tbProcess::GetName(); }
    int GetInstanceCount() const override;
    tbInstance* FindInstance(std::wstring_view name) const override;
    tbInstance* GetInstance(int index) const override;
    int CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                       const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                       std::vector<tbInstance*>& instances) override;
    int DeleteInstance(tbInstance* instance) override;
    float GetDrawDistance() const override;
    int SetDrawDistance(float distance) override;
    int GetMeshGroupCount() const override;
    tbIMeshGroup* GetMeshGroup(int index) const override;
    const std::vector<Spline::tb2DSplineDesc*>& Get2DSplineDescs() const override { return m_2DSplineViews; }
    const std::vector<tbILoft*>& GetLofts() const override { return m_SectionLofts; }

    tbILoft* GetOpeningLoft() const { return m_OpeningLoft; }
    const tbTrackOptions& GetOptions() const { return m_Options; }
    // The spline sets each file added, in file order: side, middle, full,
    // spline offset, fence.
    enum SetKind { kSide, kMiddle, kFull, kOffset, kFence, kSetKindCount };
    const std::vector<tbISplineSet*>& GetSplineSets(SetKind kind) const { return m_Sets[kind]; }
    const std::vector<std::unique_ptr<Spline::tbCrossSectionDesc>>& GetCrossSections() const {
        return m_CrossSections;
    }
    const std::vector<std::unique_ptr<tbLoftLODDesc>>& GetLevels() const { return m_Levels; }

    // Fires Events::kShutdown on its own event manager, deletes every owned
    // record. Returns 1.
    int ReleaseOwnedRecords();

private:
    friend class tbTrackBuilder;

    explicit tbTrack(const tbDescTrack& desc);
    // True with the options read; false (logged) when the file is malformed.
    bool ReadOptionsFile();
    void BuildGeometry();

    tbDescTrack m_Names;
    std::uint8_t m_Orient = 1;
    tbILoft* m_OpeningLoft = nullptr;
    std::vector<tbILoft*> m_SectionLofts;
    std::array<std::vector<tbISplineSet*>, kSetKindCount> m_Sets;
    std::vector<std::unique_ptr<Spline::tbCrossSectionDesc>> m_CrossSections;
    std::vector<std::unique_ptr<tbLoftLODDesc>> m_Levels;
    std::vector<std::unique_ptr<Spline::tb2DSplineDesc>> m_2DSplines;
    std::vector<Spline::tb2DSplineDesc*> m_2DSplineViews;
    tbTrackOptions m_Options;
    float m_TurnMinimum = -0.7853982f;
    float m_TurnMaximum = 0.7853982f;
    float m_PitchMinimum = 0.0f;
    float m_PitchMaximum = 0.3926991f;
};

}  // namespace Tamber::Mesh
