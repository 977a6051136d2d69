#include "main/application/tests/Autopilot.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Element/Instance.h"
#include "engine/core/Helpers/Random.h"
#include "engine/core/Node/INode.h"
#include "engine/core/Root/Tamber.h"
#include "engine/framework/FrameworkManager/FrameworkManagerPlatform.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spline/SplineStep/SplineStep.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/core/TrackObjective.h"
#include "game/objectives/ObjectiveKinds.h"
#include "game/objectives/ObjectiveModel.h"
#include "game/profile/ProfilePath.h"
#include "game/profile/file/ProfileFile.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/TrainRecords.h"
#include "main/application/tests/GameStartSupport.h"
#include "platform/input/EventQueue.h"
#include "platform/input/VirtualKeys.h"
#include "platform/math/Vector.h"
#include "platform/os/Clock.h"

namespace application_test {
namespace {

namespace pm = platform::math;
namespace vk = platform::input::vk;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kFramesPerSecond = 30.0f;
constexpr int kStationEntrancePreset = 60;
// The keys that turn the glider and lift or lower its nose (the
// keyboard's arrow scheme with the stick's y inverted, the default).
constexpr int kTurnRightKey = vk::kRight;
constexpr int kTurnLeftKey = vk::kLeft;
constexpr int kClimbKey = vk::kDown;
constexpr int kDiveKey = vk::kUp;
constexpr int kLinkKey = vk::kSpace;
constexpr int kAccelerateKey = 'W';
// The link reaches 150 ft; pressing a little inside it leaves a frame's margin.
constexpr float kLinkPressReach = 135.0f;
// How far behind a section's start the glider lines up with it.
constexpr float kLineUpDistance = 240.0f;
// Heading errors below this need no key; nose errors likewise.
constexpr float kHeadingDeadBand = 0.05f;
constexpr float kPitchDeadBand = 0.03f;
constexpr float kMphToFeetPerSecond = 1.4666667f;
// Built track ahead within this corridor and distance is flown over by
// this much: its supports stand down to the ground.
constexpr float kLookAhead = 260.0f;
constexpr float kCorridor = 40.0f;
constexpr float kClearance = 45.0f;
// Before a section that is not the last, tokens this near are worth the detour.
constexpr float kNearToken = 300.0f;
// The line-up point stands this much above a section's start, so that the
// train dives onto it with speed to spare.
constexpr float kLineUpRise = 10.0f;
// How far past the star it rides for the score has to be before it heads home.
constexpr float kGoalMargin = 1.25f;
// Below this speed, and above this height, it dives for speed.
constexpr float kSlowSpeed = 32.0f;
constexpr float kDiveForSpeedHeight = 110.0f;
// How far below a section's start the glider may link to it.
constexpr float kLinkBelowStart = 15.0f;
// Frames the autopilot chases one token before it gives up on it.
constexpr int kTokenChaseFrames = 240;

float WrapToPi(float angle) {
    while (angle > kPi) {
        angle -= 2.0f * kPi;
    }
    while (angle < -kPi) {
        angle += 2.0f * kPi;
    }
    return angle;
}

pm::Vec3 Flat(const pm::Vec3& v) {
    return {v.x, 0.0f, v.z};
}

float FlatLength(const pm::Vec3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

bool TokenInstanceLeft(const Tamber::tbGame::tbToken& token, std::size_t k) {
    const Tamber::tbInstance* glow = k < token.glowInstances.size() ? token.glowInstances[k] : nullptr;
    return token.tokenInstances[k]->GetEnabled() != 0 || (glow != nullptr && glow->GetEnabled() != 0);
}

}  // namespace

void CloseTheWindow() {
    if (auto* manager = dynamic_cast<Tamber::Framework::tbFrameworkManagerPlatform*>(
            Tamber::Framework::tbIFrameworkManagerPlatform::PeekInstance())) {
        if (platform::framework::Framework* framework = manager->GetFramework()) {
            framework->RequestClose();
        }
    }
}

void tbAutopilot::Hold(int key, bool down) {
    const bool held = m_Held.contains(key);
    if (held == down) {
        return;
    }
    platform::input::SyntheticEvents().PostKey(key, down);
    if (down) {
        m_Held.insert(key);
    } else {
        m_Held.erase(key);
    }
}

void tbAutopilot::Tap(int key) {
    // Down on one frame, up some frames later: every tap is a new press.
    if (m_Held.contains(key)) {
        Hold(key, false);
        return;
    }
    if (m_Frame - m_TapFrame >= 8) {
        Hold(key, true);
        m_TapFrame = m_Frame;
    }
}

void tbAutopilot::ReleaseAll() {
    const std::set<int> held = m_Held;
    for (int key : held) {
        Hold(key, false);
    }
}

void tbAutopilot::Fail(const std::string& why) {
    m_Outcome.failure = fmt::format("level {} at frame {}: {}", m_Outcome.level, m_LevelFrame, why);
    m_Done = true;
    ReleaseAll();
}

bool tbAutopilot::Step() {
    ++m_Frame;
    if (m_Done) {
        ReleaseAll();
        return false;
    }
    auto* game = dynamic_cast<Tamber::tbGame*>(Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance"));
    if (game == nullptr || game->m_TrainList.empty()) {
        ReleaseAll();
        return true;
    }
    if (m_Outcome.level != Tamber::g_LevelIndex) {
        m_Outcome = {};
        m_Outcome.level = Tamber::g_LevelIndex;
        m_LevelFrame = 0;
        m_Chased.clear();
        m_SeenTokens.clear();
        m_LinkedTracks.clear();
    }
    ++m_LevelFrame;
    CountProgress(*game);
    if (game->m_ResultsShown) {
        m_Outcome.completed = true;
        m_Outcome.frames = m_LevelFrame;
        m_Outcome.score = Tamber::g_Report.Score;
        m_Outcome.finalScore = Tamber::g_Report.FinalScore;
        m_Outcome.stars = Tamber::g_Report.Stars;
        m_Done = true;
        ReleaseAll();
        return false;
    }
    const float limit = game->m_TimeLimit + m_SlackSeconds;
    if (static_cast<float>(m_LevelFrame) / kFramesPerSecond > limit) {
        Fail(fmt::format("no results within the time limit of {} s plus {} s", game->m_TimeLimit,
                         m_SlackSeconds));
        return false;
    }
    if (game->m_OpeningCameraRunning || game->m_IntroPagesUp) {
        ReleaseSteering();
        Tap(vk::kReturn);
        return true;
    }
    const Tamber::tbTrain& train = *game->m_TrainList.front();
    const bool crashed = train.state >= Tamber::kTrainCrashRequested;
    if (crashed && !m_WasCrashed) {
        ++m_Outcome.crashes;
        NoteCrash(*game);
    }
    m_WasCrashed = crashed;
    if (crashed) {
        ReleaseSteering();
        if (train.state == Tamber::kTrainAfterCrash) {
            Tap(vk::kReturn);
        }
        return true;
    }
    if (m_Held.contains(vk::kReturn)) {
        Hold(vk::kReturn, false);
    }
    if (game->m_TrainFlying && train.state == Tamber::kTrainRiding && game->m_GliderNode != nullptr) {
        Fly(*game);
    } else {
        ReleaseSteering();
    }
    return true;
}

void tbAutopilot::NoteCrash(Tamber::tbGame& game) {
    const Tamber::tbTrain& train = *game.m_TrainList.front();
    const Tamber::tbINode& front = *train.parts.front()->node;
    const pm::Vec3 car = front.GetPosition();
    // What the train's look-ahead meets there: built track, or a section.
    const pm::Vec3 probe = car + front.GetUp() * 1.5f;
    const pm::Vec3 ahead = front.GetDirection();
    const pm::Vec3 side = pm::Normalize(pm::Cross(front.GetUp(), ahead));
    int nearPiece = -1;
    for (std::size_t i = 0; i < game.m_TrackPieceList.size(); ++i) {
        const Tamber::tbTrackPiece& piece = *game.m_TrackPieceList[i];
        if (piece.presetIndex > 1 && piece.loftInstance != nullptr && piece.loftInstance->GetEnabled() != 0 &&
            game.IsPointNearTrackPiece(probe, piece)) {
            nearPiece = static_cast<int>(i);
        }
    }
    // Which of the level's sections the look-ahead meets: its supports or,
    // not yet linked, its pieces.
    std::string section;
    const int index = train.follower->GetSplineIndex();
    const Tamber::tbTrackPiece* under =
        index >= 0 && static_cast<std::size_t>(index) < game.m_TrackPieceList.size()
            ? game.m_TrackPieceList[static_cast<std::size_t>(index)]
            : nullptr;
    if (Tamber::tbGame::tbObjectiveGroup* group = game.CurrentObjectiveGroup()) {
        for (const auto& objective : group->objectives) {
            for (Tamber::tbGame::tbObjectiveInstance* instance : objective->instances) {
                auto* track = dynamic_cast<Tamber::tbGame::tbTrack*>(instance);
                if (track == nullptr || track->preset == kStationEntrancePreset || !section.empty()) {
                    continue;
                }
                if (game.ProbeSupportsAhead(probe, ahead, side, track->supports)) {
                    section = fmt::format(
                        ", the supports of section \"{}\"{}",
                        std::string(objective->rowName.begin(), objective->rowName.end()),
                        std::find(track->pieces.begin(), track->pieces.end(), under) != track->pieces.end()
                            ? " (the one it rides)"
                            : "");
                }
            }
        }
    }
    m_Outcome.crashLog.push_back(fmt::format(
        "crash at frame {}: car at ({:.0f}, {:.0f}, {:.0f}), {:.1f} mph, {} on piece {} of {}, lateral G "
        "{:.1f}, "
        "ride time {:.1f} s, track {} of {} ft, near built piece {}{}{}",
        m_LevelFrame, car.x, car.y, car.z, Tamber::g_Report.Speed, game.m_TrainFlying ? "flying" : "riding",
        train.follower->GetSplineIndex(), game.m_TrackPieceList.size(), Tamber::g_Report.LateralG,
        game.m_RideTime, Tamber::g_Report.TrackLength, Tamber::g_MaxTrackPieces, nearPiece,
        game.StrikesTrackObjectiveAhead(probe, ahead, side) ? ", a section ahead" : "", section));
}

void tbAutopilot::ReleaseSteering() {
    for (int key : {kTurnRightKey, kTurnLeftKey, kClimbKey, kDiveKey, kLinkKey, kAccelerateKey}) {
        Hold(key, false);
    }
}

void tbAutopilot::CountProgress(Tamber::tbGame& game) {
    Tamber::tbGame::tbObjectiveGroup* group = game.CurrentObjectiveGroup();
    if (group == nullptr) {
        return;
    }
    for (const auto& objective : group->objectives) {
        for (Tamber::tbGame::tbObjectiveInstance* instance : objective->instances) {
            if (auto* token = dynamic_cast<Tamber::tbGame::tbToken*>(instance)) {
                for (std::size_t k = 0; k < token->tokenInstances.size(); ++k) {
                    const Tamber::tbInstance* gem = token->tokenInstances[k];
                    const bool left = TokenInstanceLeft(*token, k);
                    if (left) {
                        m_SeenTokens.insert(gem);
                    } else if (m_SeenTokens.erase(gem) != 0) {
                        ++m_Outcome.tokensCollected;
                    }
                }
            } else if (auto* track = dynamic_cast<Tamber::tbGame::tbTrack*>(instance)) {
                if (track->hit != 0 && m_LinkedTracks.insert(track).second) {
                    ++m_Outcome.tracksLinked;
                }
            }
        }
    }
}

std::optional<tbAutopilot::tbAim> tbAutopilot::ChooseAim(Tamber::tbGame& game) {
    Tamber::tbGame::tbObjectiveGroup* group = game.CurrentObjectiveGroup();
    if (group == nullptr) {
        return std::nullopt;
    }
    const pm::Vec3 at = game.m_GliderNode->GetPosition();
    const float feetPerSecond = std::max(Tamber::g_Report.Speed, 30.0f) * kMphToFeetPerSecond;

    // The section to link next: the guided one, or the track's own start
    // when the level has no station to come back to.
    const Tamber::tbTrackPiece* linkPiece = nullptr;
    bool finalLink = false;
    const int n = static_cast<int>(group->objectives.size());
    const int guided = game.m_LinkTarget;
    const Tamber::tbGame::tbArrow* arrow = nullptr;
    m_LinkingTrack = nullptr;
    if (guided >= 0 && guided < n) {
        Tamber::tbGame::tbObjectiveInstance* first =
            group->objectives[static_cast<std::size_t>(guided)]->instances.front();
        if (auto* track = dynamic_cast<Tamber::tbGame::tbTrack*>(first);
            track != nullptr && track->hit == 0 && !track->pieces.empty()) {
            linkPiece = track->pieces.front();
            m_LinkingTrack = track;
            finalLink = track->preset == kStationEntrancePreset;
        } else if (auto* marker = dynamic_cast<Tamber::tbGame::tbArrow*>(first); marker != nullptr) {
            arrow = marker;
        }
    }
    if (linkPiece == nullptr && arrow == nullptr && game.m_StationPiece == nullptr &&
        !game.m_TrackPieceList.empty()) {
        linkPiece = game.m_TrackPieceList.front();
        finalLink = true;
    }

    pm::Vec3 linkStart;
    pm::Vec3 linkDirection{0.0f, 0.0f, 1.0f};
    if (linkPiece != nullptr) {
        const Tamber::tbISplineNode& node = *linkPiece->spline->GetNode(0);
        linkStart = node.GetPosition();
        linkDirection = node.GetDirection();
    }

    // Before the last link, the tokens still lying in the park, nearest
    // first, while the time and the track limit leave room for them.
    {
        const Tamber::tbInstance* best = nullptr;
        float bestDistance = 0.0f;
        for (const auto& objective : group->objectives) {
            for (Tamber::tbGame::tbObjectiveInstance* instance : objective->instances) {
                auto* token = dynamic_cast<Tamber::tbGame::tbToken*>(instance);
                if (token == nullptr || token->hit != 0) {
                    continue;
                }
                for (std::size_t k = 0; k < token->tokenInstances.size(); ++k) {
                    const Tamber::tbInstance* gem = token->tokenInstances[k];
                    if (!TokenInstanceLeft(*token, k) || m_Chased[gem] > kTokenChaseFrames) {
                        continue;
                    }
                    const pm::Vec3 where = gem->GetRestPosition();
                    const float distance = pm::Length(where - at);
                    if (best == nullptr || distance < bestDistance) {
                        best = gem;
                        bestDistance = distance;
                    }
                }
            }
        }
        if (best != nullptr) {
            const pm::Vec3 where = best->GetRestPosition();
            const float onward = linkPiece != nullptr ? pm::Length(linkStart - where) : 0.0f;
            const float seconds = (bestDistance + onward) / feetPerSecond + 12.0f;
            const float feet = bestDistance + onward + 2.0f * kLineUpDistance;
            // Before the last link only tokens near the way, and with time
            // kept for the sections still to come.
            const bool last = finalLink || linkPiece == nullptr;
            const bool near = last || bestDistance < kNearToken;
            const bool timeLeft = game.m_RideTime + seconds < game.m_TimeLimit * (last ? 0.9f : 0.6f);
            const bool trackLeft =
                Tamber::g_MaxTrackPieces <= 0 || static_cast<float>(Tamber::g_Report.TrackLength) + feet <
                                                     static_cast<float>(Tamber::g_MaxTrackPieces) * 0.9f;
            const int goal = game.m_StarScores[static_cast<std::size_t>(m_GoalStar - 1)];
            const bool goalReached = goal > 0 && static_cast<float>(Tamber::g_Report.Score) >=
                                                     kGoalMargin * static_cast<float>(goal);
            if (near && timeLeft && trackLeft && !goalReached) {
                ++m_Chased[best];
                return tbAim{where, false, {}, {}};
            }
        }
    }
    if (arrow != nullptr) {
        return tbAim{arrow->placement.position, false, {}, {}};
    }
    if (linkPiece == nullptr) {
        return std::nullopt;
    }
    // Line up behind the section's start, then fly onto it.
    const pm::Vec3 heading =
        FlatLength(linkDirection) > 0.0f ? pm::Normalize(Flat(linkDirection)) : pm::Vec3{0.0f, 0.0f, 1.0f};
    const pm::Vec3 offset = Flat(at - linkStart);
    const float along = pm::Dot(offset, heading);
    const float lateral = FlatLength(offset - heading * along);
    tbAim aim;
    aim.link = true;
    aim.linkStart = linkStart;
    aim.linkDirection = heading;
    if (along < -60.0f && lateral < 0.6f * -along) {
        aim.point = linkStart + heading * 30.0f;
    } else {
        aim.point = linkStart - heading * kLineUpDistance + pm::Vec3{0.0f, kLineUpRise, 0.0f};
    }
    return aim;
}

std::optional<float> tbAutopilot::ClearanceAhead(Tamber::tbGame& game, const pm::Vec3& at,
                                                 const pm::Vec3& forward, const void* linking) {
    const float forwardLength = FlatLength(forward);
    if (forwardLength <= 0.0f) {
        return std::nullopt;
    }
    const pm::Vec3 heading = Flat(forward) * (1.0f / forwardLength);
    std::optional<float> floor;
    auto consider = [&](const Tamber::tbTrackPiece& piece) {
        if (piece.spline == nullptr || piece.loftInstance == nullptr ||
            piece.loftInstance->GetEnabled() == 0) {
            return;
        }
        const int steps = piece.spline->GetTotalStepCount();
        for (int i = 0; i < steps; i += 4) {
            const pm::Vec3 q = piece.spline->GetStep(i)->position;
            const pm::Vec3 rel = Flat(q - at);
            const float ahead = pm::Dot(rel, heading);
            if (ahead <= -10.0f || ahead > kLookAhead) {
                continue;
            }
            if (FlatLength(rel - heading * ahead) < kCorridor) {
                floor = std::max(floor.value_or(q.y), q.y + kClearance);
            }
        }
    };
    // The built track but for what the train laid last, which lies behind it.
    const std::size_t built = game.m_TrackPieceList.size();
    for (std::size_t i = 0; i + 3 < built; ++i) {
        consider(*game.m_TrackPieceList[i]);
    }
    // The level's sections, linked or not: their supports stand to the ground.
    if (Tamber::tbGame::tbObjectiveGroup* group = game.CurrentObjectiveGroup()) {
        for (const auto& objective : group->objectives) {
            for (Tamber::tbGame::tbObjectiveInstance* instance : objective->instances) {
                const auto* track = dynamic_cast<const Tamber::tbGame::tbTrack*>(instance);
                if (track == nullptr || track->preset == kStationEntrancePreset || track == linking) {
                    continue;
                }
                for (const Tamber::tbTrackPiece* piece : track->pieces) {
                    if (std::find(game.m_TrackPieceList.end() -
                                      static_cast<std::ptrdiff_t>(std::min<std::size_t>(built, 3)),
                                  game.m_TrackPieceList.end(), piece) == game.m_TrackPieceList.end()) {
                        consider(*piece);
                    }
                }
            }
        }
    }
    return floor;
}

void tbAutopilot::Fly(Tamber::tbGame& game) {
    const std::optional<tbAim> aim = ChooseAim(game);
    if (!aim) {
        ReleaseSteering();
        return;
    }
    const pm::Vec3 at = game.m_GliderNode->GetPosition();
    pm::Vec3 forward = game.m_GliderNode->GetDirection();
    forward = pm::Length(forward) > 0.0f ? pm::Normalize(forward) : pm::Vec3{0.0f, 0.0f, 1.0f};
    const pm::Vec3 to = aim->point - at;
    const float flat = FlatLength(to);

    // Heading: turn towards the aim, but fly on when it lies inside the
    // turning circle behind the glider, to come round to it later.
    const float headingError = WrapToPi(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
    const bool insideCircle = flat < 110.0f && std::fabs(headingError) > 1.0f;
    const bool right = !insideCircle && headingError > kHeadingDeadBand;
    const bool left = !insideCircle && headingError < -kHeadingDeadBand;
    Hold(kTurnRightKey, right);
    Hold(kTurnLeftKey, left);

    // Nose: towards the aim's height, gently, and never low over the ground.
    const float pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f));
    float wanted = std::clamp(std::atan2(to.y, std::max(flat, 1.0f)), -0.3f, 0.3f);
    // Running slow high up: dive for speed, as the train climbs on what it has.
    if (Tamber::g_Report.Speed < kSlowSpeed && at.y > kDiveForSpeedHeight) {
        wanted = std::min(wanted, -0.12f);
    }
    if (at.y < 75.0f) {
        wanted = std::max(wanted, 0.08f);
    }
    if (const std::optional<float> floor = ClearanceAhead(game, at, forward, m_LinkingTrack);
        floor && *floor > at.y) {
        wanted = std::max(wanted, std::min(0.45f, (*floor - at.y) / 80.0f));
    }
    Hold(kClimbKey, wanted - pitch > kPitchDeadBand);
    Hold(kDiveKey, pitch - wanted > kPitchDeadBand);

    // Energy when the train runs slow.
    const float speed = Tamber::g_Report.Speed;
    const bool accelerate =
        Tamber::g_Report.Energy > 0.0f && speed < (m_Held.contains(kAccelerateKey) ? 65.0f : 55.0f);
    Hold(kAccelerateKey, accelerate);

    // The link: a fresh press on every other frame while in reach.
    bool press = false;
    // Not from below the start, nor slow: the train would stall on the bridge.
    if (aim->link && pm::Length(aim->linkStart - at) < kLinkPressReach &&
        at.y > aim->linkStart.y - kLinkBelowStart && speed > kSlowSpeed) {
        m_LinkDown = !m_LinkDown;
        press = m_LinkDown;
    } else {
        m_LinkDown = false;
    }
    Hold(kLinkKey, press);
}

}  // namespace application_test

namespace application_test {

tbRideOutcome RideCampaignLevel(int level, int width, int height, int goalStar, std::uint32_t seed) {
    Tamber::tbProfileRecord profile;
    profile.levelIndex = level;
    profile.unlockedLevels = level;
    profile.levels.resize(31);
    for (int group = 0; group <= level; ++group) {
        profile.levels[static_cast<std::size_t>(group)].locked = 0;
    }
    const std::filesystem::path path = Tamber::ProfileFilePath(Tamber::kModeCampaign);
    std::filesystem::create_directories(path.parent_path());
    const std::vector<std::uint8_t> bytes = Tamber::EncodeProfile(profile);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    auto pilot = std::make_shared<tbAutopilot>(goalStar);
    auto seeded = std::make_shared<bool>(false);
    Tamber::tbApplicationJoins joins = JoinsStartingTheGame(L"Level1", L"Campaign", [pilot, seeded, seed] {
        if (Tamber::Tamber::GetInstance()->FindProcess(L"Game Instance") == nullptr) {
            return;
        }
        if (!*seeded) {
            *seeded = true;
            Tamber::SeedRand(seed);
        }
        if (!pilot->Step()) {
            CloseTheWindow();
        }
    });
    const std::string frames = std::to_string(30 * 400);
    const std::vector<std::string> switches = {"-quitafterframe",
                                               frames,
                                               "-windowed",
                                               "-width",
                                               std::to_string(width),
                                               "-height",
                                               std::to_string(height),
                                               "-constantframetime",
                                               "0.0333333",
                                               "-noerrormsgboxes"};
    // The game's clock is the performance counter: time advances only by
    // the frame limiter's waits (and a microsecond a reading), so every
    // frame lasts 1/30 s of game time however long it takes to draw.
    auto now = std::make_shared<std::int64_t>(0);
    platform::os::SetPerformanceCounterSource([now] { return *now += 1000; });
    platform::os::SetSleepSource([now](std::int64_t ticks) { *now += ticks; });
    RunToLastFrame(switches, std::move(joins));
    platform::os::SetSleepSource({});
    platform::os::SetPerformanceCounterSource({});
    tbRideOutcome outcome = pilot->Outcome();
    if (!pilot->Done()) {
        outcome.failure =
            fmt::format("level {}: the program ended at frame {} before the ride did", level, pilot->Frame());
    }
    return outcome;
}

}  // namespace application_test
