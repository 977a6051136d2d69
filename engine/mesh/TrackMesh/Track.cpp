/*
 * Holds a track's life cycle and the operations it passes on to its lofts. Construction reads the
 * options file and, only if that succeeded, builds the geometry; a refused track stays a valid
 * object with no section lofts. Apart from CreateInstance, which goes through every loft, the
 * instance, draw distance and mesh group calls are answered by the first section loft.
 */
#include "engine/mesh/TrackMesh/Track.h"

#include <cstdio>
#include <vector>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "engine/mesh/Loft/ILoft.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {

tbTrack::tbTrack(const tbIParameters* desc)
    : tbTrack(RequireDesc<tbDescTrack>(desc, L"Track constructor error")) {}

// The description is copied into m_Names because the paths and material names are read from there
// during the build.
tbTrack::tbTrack(const tbDescTrack& desc) : tbProcess(&desc), m_Names(desc) {
    if (ReadOptionsFile()) {
        BuildGeometry();
    }
}

tbTrack::~tbTrack() {
    ReleaseOwnedRecords();
}

// The shutdown event goes out first, while the records still exist for its listeners. The plain
// pointers in m_2DSplineViews are dropped before the records they point to. A second call finds
// the lists empty and only fires the event again.
int tbTrack::ReleaseOwnedRecords() {
    Fire(Events::kShutdown);
    m_CrossSections.clear();
    m_Levels.clear();
    m_2DSplineViews.clear();
    m_2DSplines.clear();
    return 1;
}

bool tbTrack::ReadOptionsFile() {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int length = files->Open(m_Names.optionsFile, &handle, 1, nullptr);
    if (handle == nullptr) {
        ShowFatalError(L"Unable to open options file");
    }
    // A length of zero or less gives an empty buffer and skips the read. Zero bytes read then
    // equals the size, so an empty file goes on to the parser.
    std::vector<unsigned char> text(static_cast<std::size_t>(length > 0 ? length : 0));
    const int read = text.empty() ? 0 : files->Read(handle, text.data(), 1, text.size());
    files->Close(handle);
    const std::string fileName = platform::os::ToUtf8(m_Names.optionsFile);
    std::string error;
    // A short read is refused before parsing, since the rest of the buffer would be zeros and not
    // file content.
    if (read != static_cast<int>(text.size())) {
        error = "options file \"" + fileName + "\" could not be read whole";
    } else if (ParseTrackOptions(text, fileName, m_Options, error)) {
        return true;
    }
    platform::os::LogWarningOnce(error,
                                 "Track \"" + platform::os::ToUtf8(GetName()) + "\" refused: " + error);
    return false;
}

// A refused track has an empty loft list, and front() on an empty vector is undefined, so this and
// the other forwarding calls test for it first.
int tbTrack::GetInstanceCount() const {
    return m_SectionLofts.empty() ? 0 : m_SectionLofts.front()->GetInstanceCount();
}

tbInstance* tbTrack::FindInstance(std::wstring_view name) const {
    return m_SectionLofts.empty() ? nullptr : m_SectionLofts.front()->FindInstance(name);
}

tbInstance* tbTrack::GetInstance(int index) const {
    return m_SectionLofts.empty() ? nullptr : m_SectionLofts.front()->GetInstance(index);
}

int tbTrack::CreateInstance(std::wstring_view name, const platform::math::Vec3& position,
                            const platform::math::Vec3& scale, const platform::math::Vec3& rotation,
                            std::vector<tbInstance*>& instances) {
    // The name "Hill" on the loft "Track Loft - 0" gives "Hill Track Loft - 0". A loft that
    // returns no instance is skipped, so the caller's list may grow by fewer entries than there
    // are lofts.
    auto place = [&](tbILoft* loft) {
        const std::wstring instanceName = std::wstring(name) + L" " + loft->GetName();
        if (tbInstance* instance = loft->CreateInstance(instanceName, position, scale, rotation, 0)) {
            instances.push_back(instance);
        }
    };
    if (m_OpeningLoft != nullptr) {
        place(m_OpeningLoft);
    }
    for (tbILoft* loft : m_SectionLofts) {
        place(loft);
    }
    return 1;
}

int tbTrack::DeleteInstance(tbInstance* instance) {
    return m_SectionLofts.empty() ? 0 : m_SectionLofts.front()->DeleteInstance(instance);
}

float tbTrack::GetDrawDistance() const {
    return m_SectionLofts.empty() ? 0.0f : m_SectionLofts.front()->GetDrawDistance();
}

int tbTrack::SetDrawDistance(float distance) {
    return m_SectionLofts.empty() ? 0 : m_SectionLofts.front()->SetDrawDistance(distance);
}

int tbTrack::GetMeshGroupCount() const {
    return m_SectionLofts.empty() ? 0 : m_SectionLofts.front()->GetMeshGroupCount();
}

tbIMeshGroup* tbTrack::GetMeshGroup(int index) const {
    return m_SectionLofts.empty() ? nullptr : m_SectionLofts.front()->GetMeshGroup(index);
}

}  // namespace Tamber::Mesh
