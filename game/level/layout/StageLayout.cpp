#include "game/level/layout/StageLayout.h"

#include <fmt/format.h>

#include <string>

#include "engine/core/FileManager/IFileManager.h"
#include "engine/core/Helpers/FatalError.h"
#include "game/level/layout/LayoutText.h"
#include "game/level/layout/StageNames.h"
#include "platform/os/Log.h"
#include "platform/os/Text.h"

namespace Tamber::Layout {

namespace {

using platform::math::Vec3;

constexpr int kBlockRow = 1;
constexpr int kPlacementRow = 3;
constexpr int kNone = -1;
// Degrees to radians as the tables have always been read: in single precision.
constexpr float kRadiansPerDegree = 0.017453292f;

// Reads the table's values in order; any that is missing or too long ends the
// program, so a caller never sees half a table.
class tbTableReader {
public:
    tbTableReader(std::string_view text, std::string_view table) : m_Tokens(text), m_Table(table) {}

    std::string_view Token() {
        std::string_view token;
        switch (m_Tokens.Next(token)) {
            case tbLayoutTokens::tbRead::Token:
                return token;
            case tbLayoutTokens::tbRead::End:
                Fail("ends before its last value");
            case tbLayoutTokens::tbRead::TooLong:
                Fail(fmt::format("holds a token longer than {} bytes", kTokenLimit));
        }
        Fail("cannot be read");
    }
    int Int() { return LeadingInt(Token()); }
    Vec3 Floats() {
        const float x = LeadingFloat(Token());
        const float y = LeadingFloat(Token());
        return {x, y, LeadingFloat(Token())};
    }
    Vec3 Angles() {
        const Vec3 degrees = Floats();
        return {degrees.x * kRadiansPerDegree, degrees.y * kRadiansPerDegree, degrees.z * kRadiansPerDegree};
    }

private:
    [[noreturn]] void Fail(std::string_view what) const {
        platform::os::DebugOutput(
            fmt::format("layout table {}: the text {} at byte {}", m_Table, what, m_Tokens.Offset()));
        ShowFatalError(L"Scan Resource Error");
    }

    tbLayoutTokens m_Tokens;
    std::string_view m_Table;
};

// Position, rotation and scale, the nine numbers that end every row.
struct tbRowPlace {
    Vec3 position;
    Vec3 rotation;
    Vec3 scale;
};

tbRowPlace ReadPlace(tbTableReader& reader) {
    tbRowPlace place;
    place.position = reader.Floats();
    place.rotation = reader.Angles();
    place.scale = reader.Floats();
    return place;
}

std::unique_ptr<tbStage> MakeRow(std::string_view name, int kind, int preset, int style, int supportConfig,
                                 int detail, int physics, const tbRowPlace& place) {
    return std::make_unique<tbStage>(WidenBytes(name), kind, preset, style, supportConfig, detail, physics,
                                     place.position, place.rotation, place.scale);
}

}  // namespace

tbStageLayout ParseStageLayout(std::string_view text, std::string_view table, bool freeRide) {
    tbTableReader reader(text, table);
    tbStageLayout layout;
    layout.launchSpeed = reader.Int();
    layout.startFlag = reader.Int() == 1;

    const int trackRows = reader.Int();
    for (int i = 0; i < trackRows; ++i) {
        const std::string_view name = reader.Token();
        const tbTrackRowPreset preset = LookUpPresetName(reader.Token());
        const int style = LookUpRailStyle(reader.Token());
        const tbRowPlace place = ReadPlace(reader);
        if (!freeRide || i == trackRows - 1) {
            layout.rows.push_back(
                MakeRow(name, preset.kind, preset.preset, style, preset.supportConfig, kNone, kNone, place));
        }
    }
    const int blockRows = reader.Int();
    for (int i = 0; i < blockRows; ++i) {
        const std::string_view name = reader.Token();
        const int shape = LookUpBlockShape(reader.Token());
        const int physics = LookUpBlockPhysics(reader.Token());
        const tbRowPlace place = ReadPlace(reader);
        if (!freeRide) {
            layout.rows.push_back(MakeRow(name, kBlockRow, kNone, kNone, kNone, shape, physics, place));
        }
    }
    const int objectiveRows = reader.Int();
    for (int i = 0; i < objectiveRows; ++i) {
        const std::string_view name = reader.Token();
        const tbObjectiveRowType type = LookUpObjectiveType(reader.Token());
        const tbRowPlace place = ReadPlace(reader);
        if (!freeRide) {
            layout.rows.push_back(MakeRow(name, type.kind, kNone, kNone, kNone, type.detail, kNone, place));
        }
    }
    const int placementRows = reader.Int();
    for (int i = 0; i < placementRows; ++i) {
        const std::string_view name = reader.Token();
        layout.rows.push_back(
            MakeRow(name, kPlacementRow, kNone, kNone, kNone, kNone, kNone, ReadPlace(reader)));
    }
    layout.timeLimit = reader.Int();
    for (int& score : layout.starScores) {
        score = reader.Int();
    }
    return layout;
}

std::wstring StageTableName(int resourceId) {
    return L"Resources/MI/" + std::to_wstring(resourceId);
}

bool ReadStageTable(std::wstring_view fileName, int resourceId, bool freeRide, tbStageLayout& layout) {
    const std::wstring name = resourceId < 0 ? std::wstring(fileName) : StageTableName(resourceId);
    File::tbIFileManager* files = File::tbIFileManager::GetInstance();
    std::FILE* stream = nullptr;
    const int length = files->Open(name, &stream, 1, nullptr);
    if (stream == nullptr) {
        return false;
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    const int read = files->Read(stream, text.data(), text.size(), 1);
    files->Close(stream);
    if (read != 1) {
        text.clear();
    }
    layout = ParseStageLayout(text, platform::os::ToUtf8(name), freeRide);
    return true;
}

}  // namespace Tamber::Layout
