// The ride: the train's states from the station to the results or the
// crash, its speed on the track and in the air, and the statistics of the run.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "engine/audio/SoundElement/ISoundElement.h"
#include "engine/core/Element/Instance.h"
#include "engine/core/Root/Tamber.h"
#include "engine/gui/Menu/IMenu.h"
#include "engine/input/Controller/IController.h"
#include "engine/input/ControllerGlider/IControllerGlider.h"
#include "engine/input/InputManager/IInputManager.h"
#include "engine/input/InputManager/InputState.h"
#include "engine/mesh/Mesh/IMeshGroup.h"
#include "engine/mesh/StaticMesh/IStaticMesh.h"
#include "engine/physics/Physics/IPhysics.h"
#include "engine/spline/FollowSpline/IFollowSpline.h"
#include "engine/spline/Spline/ISpline.h"
#include "engine/spline/SplineNode/ISplineNode.h"
#include "engine/spt/QuadTree/IQuadTree.h"
#include "game/core/Game.h"
#include "game/core/GameGlobals.h"
#include "game/level/LevelSounds.h"
#include "game/track/TrackRecords/TrackRecords.h"
#include "game/train/FlightLimits.h"
#include "game/train/RideRules.h"
#include "game/train/TrainSounds.h"
#include "platform/math/Vector.h"

namespace Tamber {
namespace {

namespace pm = platform::math;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
// Shared by several stages: the waits at the station, after the harnesses close, after the stop
// and before the results, and the least time a crashed train falls before its rest is tested.
constexpr float kWaitSeconds = 2.0f;
constexpr float kDoorRisen = 11.0f;
// A rise of 11 takes 110 units of frame scale at this rate and about 37 at the later one.
constexpr float kFirstDoorRate = 0.1f;
constexpr float kLaterDoorRate = 0.3f;
constexpr float kArrivalDistance = 77.0f;
// How far before the end of the built track the flying train's follower waits.
constexpr float kParkBeforeEnd = 1.0f;
constexpr float kLeaveTrackRemaining = 1.0f;
// The boxes are pulled onto their nodes within one physics step.
constexpr float kBoxPull = 20.0f;
// Added to the level's time limit before the run is ended: with a limit of 120 the ride may last
// until 180.
constexpr float kTrackLimitGrace = 60.0f;
constexpr int kJumpStart = 1;
constexpr float kRacingLevel7JumpSpeed = 16.0f;
constexpr int kRacingJumpLevel = 7;
constexpr float kRollingFullSpeed = 70.0f;
constexpr float kRollingFrequencyScale = 0.25f;
// The rolling sound's frequency value runs from -0.85 at rest to -0.6 at speed 70 and above.
constexpr float kRollingFrequencyBase = -0.85f;
constexpr int kLateralGLimit = 15;
constexpr int kFastLateralGLimit = 200;
constexpr float kFastLateralGSpeed = 60.0f;
constexpr float kFlightFloor = 57.0f;
constexpr float kKidsFlightFloor = 40.0f;
constexpr float kAtRest = 0.1f;
constexpr float kEditorLeastSpeed = 8.0f;
// The buttons that end the fall at once: the select buttons and, without a
// game controller, the keyboard's enter.
constexpr int kSelectButton = 0;
constexpr int kPointerButton = 19;
constexpr int kEnterButton = 20;

bool IsKidsLevel(const tbGame& game) {
    return game.m_LevelFolder == L"Kids";
}

// Gives -1 for an empty track, so the result must not go to SplineLength unless the list has
// pieces.
int LastIndex(const tbGame& game) {
    return static_cast<int>(game.m_TrackPieceList.size()) - 1;
}

float SplineLength(const tbGame& game, int index) {
    return game.m_TrackPieceList[static_cast<std::size_t>(index)]->spline->GetLength();
}

void ZeroMotion(Physics::tbIPhysics& box) {
    box.SetLinearVelocity({});
    box.SetForce({});
    box.SetAngularVelocity({});
}

// Moves the boxes straight to their nodes. Their motion is cleared as well, because a velocity
// left over from the pull in MoveTrain would carry them off the nodes again in the next physics
// step.
void PlaceBoxesOnNodes(const tbTrain& train) {
    for (const auto& part : train.parts) {
        part->box->SetPosition(part->node->GetPosition());
        ZeroMotion(*part->box);
    }
}

// True only in the frame where the button goes down, so a button already held when the crash came
// does not end the fall.
bool NewlyPressed(const Input::tbInputState& state, int button) {
    return state.Buttons[button] != 0 && state.PreviousButtons[button] == 0;
}

// Turns `box` about its right axis by `angle`.
void TurnAboutRight(Physics::tbIPhysics& box, float angle) {
    const pm::Vec3 direction = box.GetDirection();
    const pm::Vec3 up = box.GetUp();
    const pm::Vec3 right = pm::Normalize(pm::Cross(up, direction));
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Rodrigues' turn of two vectors at right angles to the axis.
    box.SetDirection(direction * c + pm::Cross(right, direction) * s);
    // Works from the direction and up read at the top, not from the direction just set. With up
    // along y and direction along z the axis is x, and a quarter turn takes the direction to -y
    // and the up vector to z.
    box.SetUp(up * c + pm::Cross(right, up) * s);
}

// Switches the game menu to its page `page` under the menu folder, when both exist.
void ShowPage(const tbGame& game, const std::wstring& page) {
    if (game.m_GameMenu != nullptr) {
        if (GUI::tbIPage* found = game.m_GameMenu->GetPage(game.m_MenuFolder + page)) {
            game.m_GameMenu->SetPage(found, 0.0f);
        }
    }
}

}  // namespace

// The station is piece 0 unless a station piece is set and linked; then it is the last piece of
// the track. The ride rules, the roll-back test and the arrival test all go by this index.
int tbGame::StationIndex() const {
    return m_StationPiece != nullptr && m_StationLinked ? LastIndex(*this) : 0;
}

tbRideSituation tbGame::RideSituation(const tbTrain& train) const {
    tbRideSituation at;
    at.pieces = m_TrackPieceList;
    at.index = train.follower->GetSplineIndex();
    at.lastCarIndex = train.follower->GetLastFollowerSplineIndex();
    at.distance = train.follower->GetDistance();
    at.stationIndex = StationIndex();
    at.kidsLevel = IsKidsLevel(*this);
    at.editor = g_GameMode == kModeEditor;
    at.freeRide = g_GameMode == kModeFreeRide;
    at.parSpeed = m_ParSpeed;
    at.topSpeed = g_Report.TopSpeed;
    return at;
}

// Takes the train from the station to the ride. The states are tested by separate ifs, so one
// frame can pass through several of them. False means the intro pages are holding the train, and
// UpdateFlow then skips the rest of the frame.
bool tbGame::StepOpening(tbTrain& train, float frameScale, float delta) {
    if (train.state == kTrainAtStation) {
        train.stateTime += delta;
        // Once m_FirstOpening is false neither wait applies, and the harnesses start to close in
        // this same frame.
        if (train.stateTime >= kWaitSeconds || !m_FirstOpening) {
            // The state and its running time are kept while the pages are up, so the harnesses
            // start to close in the first frame after they are gone.
            if (m_IntroPagesUp) {
                return false;
            }
            train.stateTime = 0.0f;
            train.state = kTrainHarnessesClosing;
            PlayTrainSound(train, kHarnessSound);
            // The run opens: the campaign's radar shows from here on.
            if (m_Radar != nullptr) {
                m_Radar->SetEnabled(1);
                m_Radar->SetRestEnabled(1);
            }
        }
    }
    if (train.state == kTrainHarnessesClosing) {
        // A level without a castle door opens on the harnesses alone.
        bool risen = true;
        if (m_CastleDoor != nullptr) {
            pm::Vec3 door = m_CastleDoor->GetPosition();
            door.y = std::min(door.y + frameScale * (m_FirstOpening ? kFirstDoorRate : kLaterDoorRate),
                              kDoorRisen);
            m_CastleDoor->SetPosition(door);
            // An exact comparison works here because std::min returns kDoorRisen itself once the
            // next step would reach or pass it.
            risen = door.y == kDoorRisen;
        }
        // The first harness decides for all of them: each turns at its own rate up to a quarter
        // turn, but the loop stops running when the first has got there.
        if (!train.harnesses.empty() && train.harnesses.front()->angle < kHalfPi) {
            for (const auto& harness : train.harnesses) {
                harness->angle = std::min(harness->angle + harness->rate * frameScale, kHalfPi);
            }
        }
        // Door and harnesses move side by side, and the slower of the two decides when the train
        // goes on. A train without harnesses waits for the door alone.
        if ((train.harnesses.empty() || train.harnesses.front()->angle >= kHalfPi) && risen) {
            if (!train.harnesses.empty()) {
                train.harnesses.front()->angle = kHalfPi;
            }
            train.state = kTrainHarnessesClosed;
            train.stateTime = 0.0f;
        }
    }
    if (train.state == kTrainHarnessesClosed) {
        train.stateTime += delta;
        if (train.stateTime >= kWaitSeconds || !m_FirstOpening) {
            train.state = kTrainRiding;
            // A time of exactly zero tells StepRide that this is the first frame of the ride, when
            // the starting sounds are due.
            train.stateTime = 0.0f;
            train.follower->SetSpeed(0.0f);
            m_FirstOpening = false;
        }
    }
    return true;
}

// Works out the new speed in miles per hour from gravity alone; the ride rules are applied to it
// afterwards in StepRide. Straight flight adds the fall to a velocity vector and returns its
// length, so that result is not negative. Otherwise the slope of the cars changes the old speed,
// and the result drops below zero when the train rolls back.
float tbGame::SpeedOnTrackOrInAir(const tbTrain& train, float frameScale) {
    const float gravity = Tamber::GetInstance()->GetGravity();
    if (IsGliderInStraightFlight()) {
        const pm::Vec3 forward =
            m_TrainFlying ? m_GliderNode->GetDirection() : train.parts.front()->node->GetDirection();
        // Straight flight goes on from the reported speed, not from the controller's or the
        // follower's. Code that changes the speed during such a flight must therefore change
        // g_Report.Speed too.
        pm::Vec3 velocity = forward * (g_Report.Speed * kMphToFeetPerSecond);
        velocity.y -= gravity * 30.0f * frameScale * frameScale;
        if (m_TrainFlying && pm::Length(velocity) > 0.0f) {
            const pm::Vec3 ahead = pm::Normalize(velocity);
            // The up vector is rebuilt from the new direction, since tilting the nose down alone
            // would leave the two no longer at right angles.
            const pm::Vec3 right = pm::Normalize(pm::Cross(m_GliderNode->GetUp(), ahead));
            m_GliderNode->SetDirection(ahead);
            m_GliderNode->SetUp(pm::Normalize(pm::Cross(ahead, right)));
        }
        return pm::Length(velocity) / kMphToFeetPerSecond;
    }
    float slope = 0.0f;
    for (const auto& body : train.bodies) {
        // A car pointing down has a negative direction.y and adds speed; one pointing up takes it
        // away. The sum is then averaged over the cars, so a train with one car at -0.5 and one at
        // 0.5 gains nothing.
        slope += -body->instance->GetDirection().y * gravity * 30.0f * frameScale;
    }
    if (!train.bodies.empty()) {
        slope /= static_cast<float>(train.bodies.size());
    }
    const float speed = m_TrainFlying ? m_GliderController->GetSpeed() : train.follower->GetSpeed();
    return (slope * frameScale + speed * kMphToFeetPerSecond) / kMphToFeetPerSecond;
}

// Walks back from the last piece until the rest of the distance fits into a piece. If the last
// piece is 0.4 long and the one before it 20, the remainder drops from 1 to 0.6 and the follower
// waits at 19.4 on the earlier piece. Its speed is zeroed because the glider controller holds the
// train's speed in flight.
void tbGame::ParkFollowerAtTrackEnd(const tbTrain& train) {
    int index = LastIndex(*this);
    float remainder = kParkBeforeEnd;
    while (index > 0 && SplineLength(*this, index) < remainder) {
        remainder -= SplineLength(*this, index);
        --index;
    }
    train.follower->SetSplineIndex(index);
    train.follower->SetDistance(SplineLength(*this, index) - remainder);
    train.follower->SetStepIndex(0);
    train.follower->SetSpeed(0.0f);
}

// Sets this frame's speed and passes it on to the sounds and the report. It must run before
// MoveTrain, which moves the follower with the speed set here and compares the reported speeds for
// the g values.
void tbGame::StepRide(tbTrain& train, float frameScale, float delta) {
    if (train.stateTime == 0.0f) {
        PlayTrainSound(train, kBrakeReleaseSound);
        if (Audio::tbISoundElement* rolling = TrainSoundElement(train, kRollingSound)) {
            rolling->SetAmbient(1);
            rolling->SetLooping(1);
            rolling->SetPlayRequest(1);
        }
    }
    train.stateTime += delta;
    float speed = SpeedOnTrackOrInAir(train, frameScale);
    // Taken before the follower moves and before the report gets the new speed, so the rules below
    // see the place and the top speed of the previous frame.
    const tbRideSituation at = RideSituation(train);
    if (m_TrainFlying) {
        ParkFollowerAtTrackEnd(train);
        // In flight only the lift and the building style act on the speed; station brake, piece
        // rules and launch boost belong to the track.
        speed = ApplyBuildingStyle(ApplyLift(speed, at), frameScale, m_TrackStyle);
        m_GliderController->SetSpeed(speed);
    } else {
        bool braking = false;
        speed = ApplyStationBrake(speed, frameScale, at, braking);
        if (braking && IsRidingMode(g_GameMode)) {
            m_CameraAutoAdjust = true;
        }
        // The innermost call comes first: piece rules, then lift, then launch boost, each working
        // on the speed the one before it returned. Changing the nesting changes the result.
        speed = ApplyLaunchBoost(ApplyLift(ApplyPieceRules(speed, frameScale, at), at), frameScale, at);
        train.follower->SetSpeed(speed);
        if (const std::optional<tbParkLight> light = DayNightLightAt(at)) {
            ApplyParkLight(*light);
        }
    }
    if (Audio::tbISoundElement* lift = TrainSoundElement(train, kLiftSound)) {
        // IsPlaying serves as the memory of the last frame: the loop is started once on reaching
        // the lift, and the end sound is played once on leaving it.
        if (IsOnLift(at)) {
            if (lift->IsPlaying() == 0) {
                lift->SetLooping(1);
                lift->SetPlayRequest(1);
            }
        } else if (lift->IsPlaying() != 0) {
            lift->Stop();
            lift->SetPlayRequest(0);
            PlayTrainSound(train, kLiftEndSound);
        }
    }
    if (Audio::tbISoundElement* rolling = TrainSoundElement(train, kRollingSound)) {
        // The clamp keeps a train that rolls backwards at volume 0 and one above 70 at volume 1.
        // At 35 the volume is 0.5 and the frequency value -0.725.
        const float loudness = std::clamp(speed / kRollingFullSpeed, 0.0f, 1.0f);
        rolling->SetVolume(loudness);
        rolling->SetFrequency(loudness * kRollingFrequencyScale + kRollingFrequencyBase);
    }
    // The old speed has to be saved before the next line overwrites it; UpdateGValues needs both
    // to find the acceleration.
    g_Report.PreviousSpeed = g_Report.Speed;
    g_Report.Speed = speed;
    g_Report.TopSpeed = std::max(g_Report.TopSpeed, speed);
    g_Report.SpeedMph = static_cast<std::int32_t>(speed);
    // The speed is kept as two whole numbers: 43.25 gives 43 in SpeedMph and 25 here.
    g_Report.SpeedHundredths = static_cast<std::int32_t>((speed - std::trunc(speed)) * 100.0f);
    g_Report.TopSpeedWhole = static_cast<std::int32_t>(g_Report.TopSpeed);
    g_Report.TopSpeedHundredths =
        static_cast<std::int32_t>((g_Report.TopSpeed - std::trunc(g_Report.TopSpeed)) * 100.0f);
}

// Takes the stopped train through the opening of the harnesses to the results. False means the
// results have been opened, and UpdateFlow then leaves the frame before the train is moved.
bool tbGame::StepArrival(tbTrain& train, float frameScale, float delta) {
    if (train.state == kTrainStopped) {
        train.stateTime += delta;
        if (train.stateTime >= kWaitSeconds) {
            train.state = kTrainHarnessesOpening;
            train.stateTime = 0.0f;
            PlayTrainSound(train, kHarnessSound);
        }
    }
    if (train.state == kTrainHarnessesOpening) {
        for (const auto& harness : train.harnesses) {
            harness->angle -= harness->rate * frameScale;
        }
        // As in closing, the first harness decides when all count as open; without harnesses this
        // stage ends in its first frame.
        if (train.harnesses.empty() || train.harnesses.front()->angle <= 0.0f) {
            if (!train.harnesses.empty()) {
                train.harnesses.front()->angle = 0.0f;
            }
            train.state = kTrainBeforeResults;
            train.stateTime = 0.0f;
        }
    }
    if (train.state == kTrainBeforeResults) {
        train.stateTime += delta;
        if (train.stateTime >= kWaitSeconds) {
            ShowResults();
            return false;
        }
    }
    return true;
}

// Hands the train over from the follower to the glider at the end of an open track. The caller
// must have checked that m_GliderNode exists and that the track has pieces. Node and controller
// get the same position and axes so that the flight starts from one agreed placement.
void tbGame::LeaveTrackEnd(const tbTrain& train, float remaining) {
    m_TrainFlying = true;
    const tbTrackPiece& last = *m_TrackPieceList.back();
    const tbISplineNode& end = *last.spline->GetNode(last.spline->GetNodeCount() - 1);
    // The launch point lies beyond the last node by as much as the follower has used up of the
    // final foot: 0.25 remaining starts the flight 0.75 past the end.
    const pm::Vec3 launch = end.GetPosition() + end.GetDirection() * (kLeaveTrackRemaining - remaining);
    m_GliderNode->SetPosition(launch);
    m_GliderNode->SetDirection(end.GetDirection());
    m_GliderNode->SetUp(end.GetUp());
    m_GliderController->SetPosition(launch.x, launch.y, launch.z);
    m_GliderController->SetForward(end.GetDirection().x, end.GetDirection().y, end.GetDirection().z);
    m_GliderController->SetUp(end.GetUp().x, end.GetUp().y, end.GetUp().z);
    m_LastGrowthPoint = end.GetPosition();
    m_LastSupportPoint = end.GetPosition();
    m_GrowthStep = 100;
    // The glider takes over the speed before the follower's is cleared on the next line; the other
    // order would start the flight at a standstill.
    m_GliderController->SetSpeed(train.follower->GetSpeed());
    train.follower->SetSpeed(0.0f);
    const int index = train.follower->GetSplineIndex();
    const tbTrackPiece& under =
        *m_TrackPieceList[static_cast<std::size_t>(index == 0 ? LastIndex(*this) : index)];
    // A negative preset index becomes a huge unsigned number here and fails the range test below,
    // so the list is not read with it.
    const auto preset = static_cast<std::size_t>(under.presetIndex);
    if (preset < m_TrackPresetList.size() && m_TrackPresetList[preset]->jumpKind == kJumpStart) {
        GliderOf(*this)->SetStraightFlight(true);
        if (g_GameMode == kModeRacing && g_LevelIndex == kRacingJumpLevel) {
            // Set in the report as well as in the controller, because straight flight computes its
            // next speed from the report.
            g_Report.Speed = kRacingLevel7JumpSpeed;
            m_GliderController->SetSpeed(kRacingLevel7JumpSpeed);
        }
    }
    AppendTrackPiece();
    PlaceBoxesOnNodes(train);
}

// Ends or changes a scored run in a riding mode: an open track's end starts the flight, while a
// roll-back, too many pieces or too much time requests the crash.
void tbGame::CheckRunLimits(tbTrain& train, int previousIndex) {
    if (!m_TrainFlying && !m_CircuitClosed && !m_TrackPieceList.empty()) {
        const int index = train.follower->GetSplineIndex();
        // Starting at the limit itself means no take-off, since the test below asks for less than
        // that.
        float remaining = kLeaveTrackRemaining;
        if (index == LastIndex(*this) || (index == 0 && previousIndex > 0)) {
            remaining = SplineLength(*this, LastIndex(*this)) - train.follower->GetDistance();
        }
        if (remaining < kLeaveTrackRemaining && m_GliderNode != nullptr) {
            LeaveTrackEnd(train, remaining);
        }
    }
    if (g_Report.Speed < 0.0f) {
        train.state = kTrainCrashRequested;
    }
    // Free ride has neither limit. In the other modes the piece count matters only in flight, the
    // ride time on the track as well.
    if (g_GameMode != kModeFreeRide && ((m_TrainFlying && g_Report.TrackLength >= g_MaxTrackPieces) ||
                                        m_RideTime > m_TimeLimit + kTrackLimitGrace)) {
        train.state = kTrainCrashRequested;
        ShowPage(*this, L"MaxTrack/MaxTrack.xml");
    }
}

// The editor's and the replay's checks: a roll-back ends the run, a gap is jumped.
void tbGame::CheckUnscoredRun(tbTrain& train, int previousIndex, float previousDistance) {
    if (IsRidingMode(g_GameMode) && m_GliderNode != nullptr) {
        m_GliderNode->SetPosition(train.parts.front()->node->GetPosition());
    }
    const int index = train.follower->GetSplineIndex();
    // The distance starts again on each piece, so a drop alone proves nothing: going from 80 on
    // piece 2 to 3 on piece 3 is forward travel. Only a drop without a higher index counts.
    const bool movedBack = train.follower->GetDistance() < previousDistance && index <= previousIndex;
    // On a closed circuit, passing from the last piece to piece 0 lowers both values and would
    // look like a roll-back, hence the exception for the station piece.
    if (movedBack && !(m_CircuitClosed && index == StationIndex())) {
        if (m_TrackPieceList.size() < 2) {
            ResetRun();
        } else {
            train.state = kTrainCrashRequested;
            if (IsRidingMode(g_GameMode)) {
                PlaceBoxesOnNodes(train);
            }
        }
    }
    if (Input::tbIControllerGlider* glider = GliderOf(*this)) {
        // A piece whose loft is disabled counts as a gap. Straight flight is switched on for as
        // long as the follower is on it and off again on the next visible piece; piece 0 is never
        // taken for a gap.
        const bool gap = index > 0 && static_cast<std::size_t>(index) < m_TrackPieceList.size() &&
                         m_TrackPieceList[static_cast<std::size_t>(index)]->loftInstance->GetEnabled() == 0;
        glider->SetStraightFlight(gap);
    }
    // Keeps an unscored run moving. Report and follower get the same value, so whichever of them
    // the next speed is computed from starts at 8.
    if (g_Report.Speed <= kEditorLeastSpeed) {
        g_Report.Speed = kEditorLeastSpeed;
        train.follower->SetSpeed(kEditorLeastSpeed);
    }
}

// Compares the front car's placement before this frame's move, passed in by MoveTrain, with the
// one it has now, and keeps the highest values for the results.
void tbGame::UpdateGValues(const tbTrain& train, const pm::Vec3& position, const pm::Vec3& direction,
                           const pm::Vec3& up) {
    const tbINode& car = *train.parts.front()->node;
    const tbGForces g =
        ComputeGForces(position, direction, up, car.GetPosition(), car.GetDirection(), car.GetUp(),
                       g_Report.Speed, g_Report.PreviousSpeed, Tamber::GetInstance()->GetGravity());
    g_Report.VerticalG = g.vertical;
    g_Report.LateralG = g.lateral;
    g_Report.AccelerationG = g.acceleration;
    g_Report.TopVerticalG = std::max(g_Report.TopVerticalG, g.vertical);
    g_Report.TopLateralG = std::max(g_Report.TopLateralG, g.lateral);
    g_Report.TopAccelerationG = std::max(g_Report.TopAccelerationG, g.acceleration);
    // Drops both the fraction and the sign: -3.7 becomes 3. The limit test below therefore works
    // for either side, and 14.9 still passes a limit of 15.
    auto whole = [](float value) { return static_cast<std::int32_t>(std::fabs(std::trunc(value))); };
    g_Report.TopVerticalGWhole = whole(g_Report.TopVerticalG);
    g_Report.TopLateralGWhole = whole(g_Report.TopLateralG);
    g_Report.TopAccelerationGWhole = whole(g_Report.TopAccelerationG);
    const int limit = g_Report.Speed > kFastLateralGSpeed ? kFastLateralGLimit : kLateralGLimit;
    if (whole(g.lateral) >= limit) {
        // The state is changed through the list because `train` is const here; UpdateFlow passes
        // in this same front train.
        m_TrainList.front()->state = kTrainCrashRequested;
        ShowPage(*this, L"RacingMaxG/RacingMaxG.xml");
    }
}

void tbGame::MoveTrain(tbTrain& train) {
    const tbINode& front = *train.parts.front()->node;
    // Copies of the old placement, distance and index must be taken before the follower's Update,
    // as the checks and the g values further down compare them with the new ones.
    const pm::Vec3 position = front.GetPosition();
    const pm::Vec3 direction = front.GetDirection();
    const pm::Vec3 up = front.GetUp();
    const float previousDistance = train.follower->GetDistance();
    const int previousIndex = train.follower->GetSplineIndex();
    train.follower->Update();
    for (const auto& part : train.parts) {
        Physics::tbIPhysics& box = *part->box;
        if (train.state == kTrainRiding) {
            // While riding, a box is moved by its velocity instead of being set in place: one that
            // is 0.5 short of its node gets a velocity of 10 towards it. In the other states it is
            // simply put there.
            box.SetLinearVelocity((part->node->GetPosition() - box.GetPosition()) * kBoxPull);
        } else {
            box.SetPosition(part->node->GetPosition());
            ZeroMotion(box);
        }
        box.SetDirection(part->node->GetDirection());
        box.SetUp(part->node->GetUp());
        box.SetEnabled(1);
    }
    if (CheckCollisionAhead()) {
        // The crash is only requested here; StepCrash carries it out later in the same UpdateFlow
        // call.
        train.state = kTrainCrashRequested;
    }
    if (IsRidingMode(g_GameMode) && g_SuppressScoring == 0) {
        CheckRunLimits(train, previousIndex);
    } else {
        CheckUnscoredRun(train, previousIndex, previousDistance);
    }
    const int index = train.follower->GetSplineIndex();
    // Looks for the frame in which the train crosses 77 on the station piece, for example from
    // 76.2 to 78.1. A train already past that point, as when it sets off, does not stop again.
    if (index == StationIndex() && previousDistance < kArrivalDistance &&
        train.follower->GetDistance() > kArrivalDistance) {
        g_Report.SpeedMph = 0;
        train.state = kTrainStopped;
        train.stateTime = 0.0f;
        train.follower->SetDistance(kArrivalDistance);
        train.follower->SetSpeed(0.0f);
        // A second update brings the nodes back to exactly 77, so that the boxes placed next do
        // not keep the overshoot.
        train.follower->Update();
        PlaceBoxesOnNodes(train);
        StopTrainSounds(train);
    }
    const float frameScale = Tamber::GetInstance()->GetFrameScale();
    for (const auto& wheel : train.wheels) {
        // The angle is a running total, not this frame's share. The turn counts on the box having
        // just been given its node's direction and up; otherwise the total would be added again
        // every frame.
        wheel->angle += train.follower->GetSpeed() * wheel->rate * frameScale;
        TurnAboutRight(*wheel->box, wheel->angle);
    }
    for (const auto& harness : train.harnesses) {
        TurnAboutRight(*harness->box, harness->angle);
    }
    // On a track of three or more pieces no g values are taken while the train is on piece 0,
    // unless it is flying.
    if (m_TrainFlying || index != 0 || m_TrackPieceList.size() < 3) {
        UpdateGValues(train, position, direction, up);
    }
}

// Carries out a requested crash and follows it to its end. False tells UpdateFlow to leave out the
// flight floor in this frame.
bool tbGame::StepCrash(tbTrain& train, float delta) {
    if (train.state == kTrainCrashRequested) {
        // With scoring suppressed and the results already up, a crash is dropped and the ride goes
        // on.
        if (g_SuppressScoring != 0 && m_ResultsShown) {
            train.state = kTrainRiding;
            return false;
        }
        CrashTrain();
    }
    if (train.state == kTrainFalling) {
        train.stateTime += delta;
        // The wait comes first because a car can be nearly still just after the crash. A train of
        // four parts or fewer has no watched car, so its fall ends by a button.
        if (train.stateTime >= kWaitSeconds && train.parts.size() > kWatchedCar) {
            const pm::Vec3 velocity = train.parts[kWatchedCar]->box->GetLinearVelocity();
            if (std::fabs(velocity.x) < kAtRest && std::fabs(velocity.y) < kAtRest &&
                std::fabs(velocity.z) < kAtRest) {
                train.state = kTrainAfterCrash;
                train.stateTime = 0.0f;
            }
        }
        bool pressed = false;
        if (Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance()) {
            const Input::tbInputState& state = *input->GetState(0);
            pressed = NewlyPressed(state, kSelectButton) || NewlyPressed(state, kPointerButton) ||
                      (input->IsJoystickPresent() == 0 && NewlyPressed(state, kEnterButton));
        }
        if (pressed) {
            train.state = kTrainAfterCrash;
            train.stateTime = 0.0f;
        } else {
            CollideTrainWithTerrain();
        }
    }
    if (train.state == kTrainAfterCrash) {
        CollideTrainWithTerrain();
        train.stateTime += delta;
        // Riding modes stay in this state and offer the replay page; the other modes start the run
        // again at once.
        if (IsRidingMode(g_GameMode)) {
            ShowPage(*this, L"Replay/Replay.xml");
            if (Input::tbIInputManager* input = Input::tbIInputManager::PeekInstance()) {
                input->SetMouseLook(false);
                input->Update(0);
                input->Update(0);
            }
            return false;
        }
        ResetRun();
    }
    return true;
}

// Runs last in the frame, once the parts have moved, and refreshes their place in the quad tree
// before it looks at the glider's height.
void tbGame::HoldFlightFloor(const tbTrain& train, float delta) {
    for (const auto& part : train.parts) {
        m_QuadTree->VerifyNodePlacement(part->instance);
        static_cast<tbIStaticGroup*>(part->mesh->GetMeshGroup(0))->SetGroupValueC(1);
    }
    if (m_GliderNode == nullptr) {
        return;
    }
    const float floor = IsKidsLevel(*this) ? kKidsFlightFloor : kFlightFloor;
    const bool straight = IsGliderInStraightFlight();
    for (std::size_t car = 0; car < train.parts.size(); ++car) {
        const pm::Vec3 at = m_GliderNode->GetPosition();
        // Read anew for each car, so that a crash requested by one pass keeps the later passes
        // from holding the glider up.
        const bool riding = train.state >= kTrainRiding && train.state < kTrainCrashRequested;
        if (m_TrainFlying && riding && at.y < floor) {
            const pm::Vec3 forward = m_GliderNode->GetDirection();
            if (forward.y <= kSteepDive || (straight && m_GroundSkimTime >= kLongestSkim)) {
                // StepCrash has already run in this frame, so this request is carried out in the
                // next one.
                m_TrainList.front()->state = kTrainCrashRequested;
            } else {
                if (straight) {
                    m_GroundSkimTime += delta;
                }
                // Puts the glider exactly on the floor, where it no longer counts as below it. The
                // remaining passes of the loop therefore add nothing, and the skim time grows by
                // one delta a frame at most.
                HoldGliderAt(floor);
            }
        } else if (at.y > floor + kSkimRelease) {
            // Between the floor and 3 above it the time is neither raised nor cleared. With the
            // floor at 57 the glider must climb above 60 to win back its full five seconds.
            m_GroundSkimTime = 0.0f;
        }
    }
}

void tbGame::HoldGliderAt(float height) {
    pm::Vec3 at = m_GliderNode->GetPosition();
    at.y = height;
    pm::Vec3 forward = m_GliderNode->GetDirection();
    forward.y = 0.0f;
    // A glider pointing straight down has no level part left to normalize, so it is turned along z
    // instead of dividing by zero.
    forward = pm::Length(forward) > 0.0f ? pm::Normalize(forward) : pm::Vec3{0.0f, 0.0f, 1.0f};
    m_GliderNode->SetPosition(at);
    m_GliderNode->SetDirection(forward);
    m_GliderNode->SetUp({0.0f, 1.0f, 0.0f});
    m_GliderController->SetPosition(at.x, at.y, at.z);
    m_GliderController->SetForward(forward.x, forward.y, forward.z);
    m_GliderController->SetUp(0.0f, 1.0f, 0.0f);
}

// Steps the first train once per frame in a fixed order: opening, speed, arrival, movement, crash,
// flight floor. Each stage tests the state itself, so a change made by one stage takes effect in
// the later ones within the same frame.
int tbGame::UpdateFlow() {
    if (!m_RideActive || m_OpeningCameraRunning || m_TrainList.empty()) {
        return 1;
    }
    Tamber* root = Tamber::GetInstance();
    const float frameScale = root->GetFrameScale();
    const float delta = root->GetFrameDelta();
    tbTrain& train = *m_TrainList.front();
    if (!StepOpening(train, frameScale, delta)) {
        return 1;
    }
    if (train.state == kTrainRiding) {
        StepRide(train, frameScale, delta);
    }
    if (!StepArrival(train, frameScale, delta)) {
        return 1;
    }
    // Relies on the order of the state values: from the requested crash onwards the nodes no
    // longer lead the boxes, and physics has them.
    if (train.state < kTrainCrashRequested) {
        MoveTrain(train);
    }
    if (!StepCrash(train, delta)) {
        return 1;
    }
    HoldFlightFloor(train, delta);
    return 1;
}

// Releases the boxes to physics. They are first put on their nodes with collision bits set, and
// made non-kinematic last, so that the fall starts from the train's true shape. The linear
// velocity is not cleared here, unlike the angular one.
void tbGame::CrashTrain() {
    tbTrain& train = *m_TrainList.front();
    if (Input::tbIControllerGlider* glider = GliderOf(*this)) {
        glider->SetStraightFlight(false);
    }
    StopTrainSounds(train);
    bool everySecond = false;
    for (const auto& part : train.parts) {
        Physics::tbIPhysics& box = *part->box;
        box.SetAngularVelocity({});
        box.SetPosition(part->node->GetPosition());
        box.SetDirection(part->node->GetDirection());
        box.SetUp(part->node->GetUp());
        box.SetCategoryBits(kTrainCategoryBits);
        if (part->kind != kTrainBody) {
            box.SetCollideBits(kTrainCollideBits);
        } else {
            // The first, third and fifth body keep the collide bits they had; the second, fourth
            // and so on are set to meet the train's category.
            if (everySecond) {
                box.SetCollideBits(kTrainCategoryBits);
            }
            everySecond = !everySecond;
        }
        box.SetKinematic(false);
    }
    train.stateTime = 0.0f;
    train.state = kTrainFalling;
    if (IsRidingMode(g_GameMode)) {
        m_TrainFlying = false;
        HideLinkBuffer();
        if (m_GliderController != nullptr) {
            m_GliderController->SetSpeed(0.0f);
        }
    }
}

void tbGame::ShowResults() {
    m_ResultsShown = true;
    PlayLevelSound(kInstructionsSound);
    OpenResultsMenu();
    // Whole-number halving drops the remainder, so 7 becomes 3. A second call for the same run
    // would halve the values again.
    g_Report.TopVerticalGWhole /= 2;
    g_Report.TopLateralGWhole /= 2;
    g_Report.TopAccelerationGWhole /= 2;
    PlayResultsSlides();
    g_Report.TimeBonus = TimeBonus(m_TimeLimit, m_RideTime);
    // Needs the time bonus from the line above. The fraction is cut off: a score of 1001 with a
    // bonus of 1.5 gives 1501. The run is recorded after this, when both are in the report.
    g_Report.FinalScore = static_cast<std::int32_t>(static_cast<float>(g_Report.Score) * g_Report.TimeBonus);
    RecordFinishedRun();
}

}  // namespace Tamber
