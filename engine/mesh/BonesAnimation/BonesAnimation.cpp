/*
 * Loads a bone clip from its file and finds channels in it by bone name. The public constructor
 * checks the desc, the private one reads the file, and the last one stores the data, so a clip
 * built from ready data skips the file.
 */
#include "engine/mesh/BonesAnimation/BonesAnimation.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "engine/core/Node/RequireDesc.h"
#include "platform/os/Text.h"

namespace Tamber::Mesh {
namespace {

tbBonesClipData LoadClip(const std::wstring& fileName) {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int size = files->Open(fileName, &handle, 1, nullptr);
    if (handle == nullptr || size <= 0) {
        // An empty file can still have given an open handle, which must be closed before the error
        // is shown.
        if (handle != nullptr) {
            files->Close(handle);
        }
        ShowFatalError(fmt::format(L"Unable to open bones animation file {}", fileName));
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    const int read = files->Read(handle, bytes.data(), bytes.size(), 1);
    // Closed before the result is checked, so failed reads release the file too.
    files->Close(handle);
    tbBonesClipData clip;
    // Shown when the read itself fails, because ReadClipFile is then not called and cannot supply
    // its own text.
    std::string error = "the file could not be read whole";
    if (read != 1 || !ReadClipFile(bytes, clip, error)) {
        ShowFatalError(
            fmt::format(L"Bones animation did not load: {}: {}", fileName, platform::os::FromUtf8(error)));
    }
    return clip;
}

}  // namespace

tbBonesAnimation::tbBonesAnimation(const tbIParameters* desc)
    : tbBonesAnimation(RequireDesc<tbDescBonesAnimation>(desc, L"BonesAnimation constructor error")) {}

tbBonesAnimation::tbBonesAnimation(const tbDescBonesAnimation& desc)
    : tbBonesAnimation(desc, LoadClip(desc.fileName)) {}

tbBonesAnimation::tbBonesAnimation(const tbDescBonesAnimation& desc, tbBonesClipData clip)
    : tbProcess(&desc), m_FileName(desc.fileName), m_Clip(std::move(clip)) {}

tbBonesAnimation::~tbBonesAnimation() {
    Fire(Events::kShutdown);
}

const tbBonesChannel* tbBonesAnimation::FindChannel(std::string_view name) const {
    // A linear search in file order, so the first of several channels with the same name is
    // returned.
    const auto found =
        std::find_if(m_Clip.channels.begin(), m_Clip.channels.end(),
                     [name](const tbBonesChannel& channel) { return channel.boneName == name; });
    return found == m_Clip.channels.end() ? nullptr : &*found;
}

tbBonesChannel* tbBonesAnimation::FindChannel(std::string_view name) {
    // Removing const is valid because this overload runs on a non-const clip.
    return const_cast<tbBonesChannel*>(std::as_const(*this).FindChannel(name));
}

}  // namespace Tamber::Mesh
