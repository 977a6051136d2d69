/*
 * Turns a spline file on disk into live spline sets and splines. LoadSplineFile gets the bytes
 * through ReadFileBytes, hands them to ParseSplineFile and creates objects once a parsed result
 * exists, so a file that fails to open, read or parse leaves no half-built sets behind. Both steps
 * report failure through m_LastLoadError, which is cleared at the start of each load.
 */
#include <cstdio>
#include <string>

#include <fmt/format.h>
#include <fmt/xchar.h>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineFile/SplineFile.h"
#include "engine/spline/SplineManager/SplineManager.h"
#include "engine/spline/SplineSet/ISplineSet.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber {

namespace {

// Every knot becomes a node of this many steps.
constexpr int kStepsPerKnot = 10;

}  // namespace

bool tbSplineManager::ReadFileBytes(std::wstring_view path, const std::string& fileName,
                                    std::vector<std::uint8_t>& bytes) {
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* handle = nullptr;
    const int length = files->Open(path, &handle, 1, nullptr);
    // The handle decides whether the open worked; the length is used only after this test.
    if (handle == nullptr) {
        m_LastLoadError = fmt::format("Spline file \"{}\" cannot be opened", fileName);
        return false;
    }
    bytes.resize(static_cast<std::size_t>(length));
    // An empty file skips the read and counts as 0 of 0 bytes, so it passes the check below and
    // goes to the parser as an empty array.
    const int read = length > 0 ? files->Read(handle, bytes.data(), 1, bytes.size()) : 0;
    // Closed before the length check, so a short read also releases the handle.
    files->Close(handle);
    if (read != length) {
        m_LastLoadError = fmt::format("Spline file \"{}\" could not be read whole ({} of {} bytes)", fileName,
                                      read, length);
        return false;
    }
    return true;
}

int tbSplineManager::LoadSplineFile(std::wstring_view prefix, std::wstring_view path) {
    m_LastLoadError.clear();
    const std::string fileName = platform::os::ToUtf8(path);
    std::vector<std::uint8_t> bytes;
    std::optional<tbSplineFileData> data;
    if (ReadFileBytes(path, fileName, bytes)) {
        data = ParseSplineFile(bytes, fileName, m_LastLoadError);
    }
    if (!data) {
        platform::os::LogWarningOnce(m_LastLoadError, m_LastLoadError);
        return 0;
    }
    // The whole file has been read and checked: only now is anything made.
    const std::wstring base(prefix);
    for (std::size_t s = 0; s < data->sets.size(); ++s) {
        // Set and spline numbers in names start at 1, node names at 0: with prefix "A", the first
        // spline of the second set is "A Spline 2 1" and its first node is "0".
        const std::wstring setNumber = std::to_wstring(s + 1);
        tbISplineSet* set = CreateSplineSet(fmt::format(L"{} Spline Set {}", base, setNumber), 0, nullptr);
        const std::vector<tbSplineFileSpline>& splines = data->sets[s].splines;
        for (std::size_t m = 0; m < splines.size(); ++m) {
            tbISpline* spline =
                CreateSpline(fmt::format(L"{} Spline {} {}", base, setNumber, m + 1), {}, {}, 0, nullptr);
            set->AddSpline(spline, splines[m].value);
            const std::vector<tbSplineKnot>& knots = splines[m].knots;
            for (std::size_t i = 0; i < knots.size(); ++i) {
                const tbKnotNode node = KnotToNode(knots[i], i == 0);
                spline->AddNode(std::to_wstring(i), knots[i].position, {node.yaw, 0.0f, 0.0f}, kStepsPerKnot,
                                node.inTangentLength, node.outTangentLength, 0.0f, 0.0f, 0, nullptr);
            }
            // Called once the spline has its last node.
            spline->ComputeBounds();
        }
    }
    return 1;
}

}  // namespace Tamber
