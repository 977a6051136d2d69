/*
 * Builds the description of the steel train from constant tables of parts. Each row names its
 * files by index, and SteelTrainDesc walks the rows from front to back, joining the detail's
 * folder, the file name and the extension. The order of the rows matters, because a part's spacing
 * counts from the part before it.
 */
#include "game/train/SteelTrain.h"

#include <array>

namespace Tamber {
namespace {

namespace pm = platform::math;

// These values index kSteelFileNames, so both lists must keep the same order; kSteelFiles stays
// last because it gives the array its size.
enum tbSteelFile : std::size_t {
    kFrontBogieModel,
    kFirstBodyModel,
    kBogieModel,
    kBodyModel,
    kUpperWheelModel,
    kLowerWheelModel,
    kHarnessModel,
    kAxelTexture,
    kWheelsTexture,
    kFrameTexture,
    kHarnessTexture,
    kSteelFiles
};

// Below the detail's root folder.
constexpr std::array<const wchar_t*, kSteelFiles> kSteelFileNames = {
    L"\\Models\\steel\\t_s1_c1h",           L"\\Models\\steel\\t_s1_c2h",
    L"\\Models\\steel\\t_s1_c3h",           L"\\Models\\steel\\t_s1_c4h",
    L"\\Models\\steel\\t_s1_wlh",           L"\\Models\\steel\\t_s1_wsh",
    L"\\Models\\steel\\t_s1_hrh",           L"\\Textures\\steel\\TrainAxel.tga",
    L"\\Textures\\steel\\TrainWheels.tga",  L"\\Textures\\steel\\TrainFrame.tga",
    L"\\Textures\\steel\\TrainHarness.tga",
};

// The sounds are added in this order, so moving one changes its index in the description.
constexpr std::array<const wchar_t*, 6> kSoundFiles = {
    L"\\Audio\\Steel\\st1_hrns.wav", L"\\Audio\\Steel\\in1_brke.wav", L"\\Audio\\Steel\\st1_rlfa.wav",
    L"\\Audio\\Steel\\in1_lft.wav",  L"\\Audio\\Steel\\in1_lfte.wav", L"\\Audio\\Steel\\Cr3.wav",
};

// Has no trailing separator, because the file names begin with one.
std::wstring DetailRoot(bool fullDetail) {
    return fullDetail ? L"Level1" : L"Level1_LP";
}

// A row of the train: the file codes, the spacing behind the part before,
// the offset, the kind and the rate.
struct tbSteelRow {
    tbSteelFile model;
    tbSteelFile texture;
    float spacing;
    pm::Vec3 offset;
    tbTrainPartKind kind;
    float rate;
};

constexpr float kWheelRate = 0.05f;
constexpr float kHarnessRate = 0.07f;
constexpr float kHarnessHeight = 3.344f;

constexpr tbSteelRow kFrontBogie{kFrontBogieModel, kAxelTexture, 0.0f, {}, kTrainBody, 0.0f};
constexpr tbSteelRow kBogie{kBogieModel, kAxelTexture, 3.508f, {}, kTrainBody, 0.0f};
// The spacings add up to zero: 0.547, then -0.547 after the second wheel, then 0 again. The part
// after the wheels is thus spaced from the bogie itself, and changing one value shifts the rest of
// the train.
constexpr std::array<tbSteelRow, 3> kWheels = {{
    {kUpperWheelModel, kWheelsTexture, 0.547f, {0.0f, 0.75f, 0.0f}, kTrainWheel, kWheelRate},
    {kUpperWheelModel, kWheelsTexture, -1.094f, {0.0f, 0.75f, 0.0f}, kTrainWheel, kWheelRate},
    {kLowerWheelModel, kAxelTexture, 0.547f, {0.0f, -0.5f, 0.0f}, kTrainWheel, kWheelRate},
}};
// Harnesses have no spacing of their own and are placed by offset alone, 2.75 apart, so the next
// bogie is still spaced from the body.
constexpr std::array<tbSteelRow, 3> kFirstCar = {{
    {kFirstBodyModel, kFrameTexture, 3.5f, {}, kTrainBody, 0.0f},
    {kHarnessModel, kHarnessTexture, 0.0f, {0.0f, kHarnessHeight, -2.854f}, kTrainHarness, kHarnessRate},
    {kHarnessModel, kHarnessTexture, 0.0f, {0.0f, kHarnessHeight, -0.104f}, kTrainHarness, kHarnessRate},
}};
constexpr std::array<tbSteelRow, 3> kCar = {{
    {kBodyModel, kFrameTexture, 4.053f, {}, kTrainBody, 0.0f},
    {kHarnessModel, kHarnessTexture, 0.0f, {0.0f, kHarnessHeight, -2.845f}, kTrainHarness, kHarnessRate},
    {kHarnessModel, kHarnessTexture, 0.0f, {0.0f, kHarnessHeight, -0.095f}, kTrainHarness, kHarnessRate},
}};
// With the first car this makes 7 bodies on 8 bogies: 8 * 4 + 7 * 3 = 53 parts.
constexpr int kFollowingCars = 6;

}  // namespace

// Joins the same strings as SteelTrainDesc does, so the result equals the texture path of the body
// parts.
std::wstring SteelTrainFrameTexture(bool fullDetail) {
    return DetailRoot(fullDetail) + kSteelFileNames[kFrameTexture];
}

tbTrainDesc SteelTrainDesc(bool fullDetail) {
    const std::wstring root = DetailRoot(fullDetail);
    const std::wstring modelExtension = fullDetail ? L".x" : L".stm";
    tbTrainDesc desc;
    auto add = [&](const tbSteelRow& row) {
        // In full detail the first row gives "Level1\\Models\\steel\\t_s1_c1h.x". Only models get
        // the extension; texture names already carry theirs.
        desc.parts.emplace_back(root + kSteelFileNames[row.model] + modelExtension,
                                root + kSteelFileNames[row.texture], row.spacing, row.offset, row.kind,
                                row.rate);
    };
    auto addBogie = [&](const tbSteelRow& bogie) {
        add(bogie);
        for (const tbSteelRow& wheel : kWheels) {
            add(wheel);
        }
    };
    addBogie(kFrontBogie);
    for (const tbSteelRow& part : kFirstCar) {
        add(part);
    }
    for (int car = 0; car < kFollowingCars; ++car) {
        addBogie(kBogie);
        for (const tbSteelRow& part : kCar) {
            add(part);
        }
    }
    // The last car has no car behind it to bring a bogie, so one more closes the train.
    addBogie(kBogie);
    for (const wchar_t* sound : kSoundFiles) {
        desc.sounds.emplace_back(root + sound);
    }
    return desc;
}

}  // namespace Tamber
