#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/math/Types.h"

#include "game/core/Game.h"

namespace Tamber {
class tbInstance;
}

namespace application_test {

// What the autopilot's ride came to.
struct tbRideOutcome {
    bool completed = false;
    int level = 0;
    // Frames from the level's first frame to the results.
    int frames = 0;
    int score = 0;
    int finalScore = 0;
    int stars = 0;
    int crashes = 0;
    int tokensCollected = 0;
    int tracksLinked = 0;
    // Why the ride ended without results, with the level and the frame.
    std::string failure;
    // What each crash met, with its frame.
    std::vector<std::string> crashLog;
};

// Plays a Campaign level the way a player at the keyboard would: each frame
// it reads the running game (the glider, the help arrow's objective, the
// link reach) and holds or lets go of keys through the program's own input
// queue: the arrows steer the glider, Space links in reach, W spends
// energy when the train runs slow, Enter skips the opening and starts the
// next run after a crash. It takes nothing at random, so the same seed and
// frame time give the same ride. Call Step once a frame before the input
// manager's update. Main thread only.
class tbAutopilot {
public:
    // `goalStar` (1 to 3): the star whose score, with a margin, ends the
    // token hunt; from then on, or when the time or the track limit runs
    // short, it links the level's last section. `slackSeconds`: how long
    // past the level's time limit the ride may take before it counts as failed.
    explicit tbAutopilot(int goalStar = 3, float slackSeconds = 60.0f)
        : m_GoalStar(goalStar < 1 ? 1 : (goalStar > 3 ? 3 : goalStar)), m_SlackSeconds(slackSeconds) {}

    // One frame. Returns false once the ride is over (the results are up,
    // or it failed); from then on it holds no key.
    bool Step();

    bool Done() const { return m_Done; }
    const tbRideOutcome& Outcome() const { return m_Outcome; }
    // The frames the game process has run under the autopilot.
    int Frame() const { return m_Frame; }
    // Lets go of every key it holds.
    void ReleaseAll();

private:
    void Hold(int key, bool down);
    void Tap(int key);
    void Fly(Tamber::tbGame& game);
    // Where to fly now, and whether the link key may be pressed there.
    struct tbAim {
        platform::math::Vec3 point;
        bool link = false;
        platform::math::Vec3 linkStart;
        platform::math::Vec3 linkDirection;
    };
    std::optional<tbAim> ChooseAim(Tamber::tbGame& game);
    void ReleaseSteering();
    void NoteCrash(Tamber::tbGame& game);
    // The height the glider must fly over to clear built track and the
    // level's sections ahead of it, if any lie there; the section being
    // linked (`linking`) does not count.
    static std::optional<float> ClearanceAhead(Tamber::tbGame& game, const platform::math::Vec3& at,
                                               const platform::math::Vec3& forward, const void* linking);
    // Counts the tokens collected and the sections linked since the last frame.
    void CountProgress(Tamber::tbGame& game);
    void Fail(const std::string& why);

    int m_GoalStar;
    float m_SlackSeconds;
    bool m_Done = false;
    int m_Frame = 0;
    int m_LevelFrame = 0;
    int m_TapFrame = -100;
    bool m_WasCrashed = false;
    bool m_LinkDown = false;
    std::set<int> m_Held;
    // Frames spent chasing each token instance; the token instances seen
    // lying in the park; the sections seen linked.
    std::map<const Tamber::tbInstance*, int> m_Chased;
    std::set<const Tamber::tbInstance*> m_SeenTokens;
    std::set<const void*> m_LinkedTracks;
    // The section the glider is lining up with, if any.
    const void* m_LinkingTrack = nullptr;
    tbRideOutcome m_Outcome;
};

}  // namespace application_test

namespace application_test {

// Runs the whole program in process on Campaign level `level` at `width` x
// `height`, the autopilot riding from the first frame: a fresh save folder
// (call it inside a ScopedTestHome) with a profile that has reached the
// level, the engine's generator seeded with `seed` once the game has started,
// and the framework's constant frame time. The program closes once the
// results are up or the autopilot gave up.
// Closes the program's window, as the player's close button does: the main
// loop ends after the frame.
void CloseTheWindow();

tbRideOutcome RideCampaignLevel(int level, int width, int height, int goalStar, std::uint32_t seed = 1);

}  // namespace application_test
