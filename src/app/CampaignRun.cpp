/*
 * Plays a chain of levels in one process, with the bot pressing the buttons that lead from match
 * to match. The request is first checked against the variant's worlds; then the run stores the
 * first level in the settings, loads the loading scene and alternates between waiting for a new
 * game manager and playing its match. The plan turns each winner into going on or stopping, and
 * the exit status depends only on whether it counts all levels as won.
 */
#include "app/CampaignRun.h"

#include <optional>
#include <string>
#include <string_view>

#include "ai/PlayerBot.h"
#include "app/BotMatch.h"
#include "app/CampaignPlan.h"
#include "content/BattleScenes.h"
#include "engine/Application.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "game/GameScript.h"
#include "game/LevelConf.h"
#include "game/SettingKeys.h"
#include "game/VariantTable.h"

namespace {

constexpr const char* kSkirmishWorld = "dmkrand";  // Dunmarch's skirmish, level number 0
constexpr const char* kWaveWorld = "zephra";       // Zephra's waves, scene zephra1
// Frames from a button press to the next level's start; the loading scene takes two or three.
constexpr int kMostLoadingFrames = 600;

// The number the world's first level is stored under, or nullopt when `world` is none of the
// variant's, or has fewer than `levels` levels (then `why` says so).
std::optional<int> firstLevelNumber(WhichGame variant, const CampaignRequest& request,
                                    std::string& why) {
    // The skirmish and the waves are accepted before the level table is consulted, so the
    // requested number of levels is not checked against a count for them.
    if (variant == WhichGame::Dunmarch && request.world == kSkirmishWorld) return 0;
    if (variant == WhichGame::Zephra && request.world == kWaveWorld) return 1;
    const std::optional<int> count = campaignLevels(variant, request.world);
    if (!count) {
        why = "there is no world \"" + request.world + "\"";
        return std::nullopt;
    }
    if (request.levels > *count) {
        why = "\"" + request.world + "\" has " + std::to_string(*count) + " levels, not " +
              std::to_string(request.levels);
        return std::nullopt;
    }
    return 1;
}

std::string levelName(const std::string& world, int number) {
    return number == 0 ? world + " skirmish" : world + std::to_string(number);
}

// Every wave plays the same scene; the stored wave number tells them apart.
std::string playingName(const std::string& world) {
    // The stored wave has to be read while that wave is in play, which is why the run takes the
    // name before the match starts.
    if (world == kWaveWorld) return world + " wave " + std::to_string(storedInt(Setting::level));
    return levelName(world, storedInt(Setting::levelNum));
}

std::string outcome(const MatchResult& result) {
    if (result.winner == 1) return "won by the player bot";
    if (result.winner == 2) return "lost to the computer";
    return "undecided when the time ran out";
}

class CampaignRun {
  public:
    // The request and both streams are held by reference and must outlive the run.
    CampaignRun(WhichGame variant, const CampaignRequest& request, double frameSeconds,
                std::ostream& out, std::ostream& err)
        : mGame(executableName(variant)),
          mRequest(request),
          mFrameSeconds(frameSeconds),
          mOut(out),
          mErr(err),
          mPlan(request.levels) {}

    int run(int firstLevel) {
        // The world and number are stored before the loading scene is loaded, since they tell it
        // which level to start.
        storeString(Setting::levelPrefix, mRequest.world);
        storeInt(Setting::levelNum, firstLevel);
        saveSettings();
        SceneManager::loadSceneNow(kLoaderScene);
        AfterMatch next = AfterMatch::nextLevel;
        // A restart and a next level need no different handling here: the end panel's button
        // decides where the game goes, and the loop just waits for the manager that follows.
        while (next != AfterMatch::stop) {
            GameScript* game = waitForLevel();
            // Without a level the run still prints its summary, and it returns the failure status
            // because the plan is not yet fulfilled.
            if (!game) break;
            const std::string level = playingName(mRequest.world);
            const MatchResult result = play(*game);
            // Printed before the plan hears of the result, because afterMatch moves the attempt
            // on: a first loss must read as attempt 1, not 2.
            mOut << level << " (attempt " << mPlan.attempt() << "): " << outcome(result)
                 << " after " << playClock(result.seconds) << " of play" << std::endl;
            mSeconds += result.seconds;
            ++mMatches;
            next = mPlan.afterMatch(result.winner);
        }
        printSummary();
        return mPlan.allWon() ? kCampaignWon : kCampaignFailed;
    }

  private:
    void frame() {
        // The bot acts first, so that the frame about to run can take up its input.
        mBot.beforeFrame();
        Application::runFrame(mFrameSeconds);
    }

    // Runs frames, the bot pressing the end panel's button, until a new level's manager has
    // started; nullptr, with the reason told, when the game went elsewhere.
    GameScript* waitForLevel() {
        for (int i = 0; i < kMostLoadingFrames && !Application::quitRequested(); ++i) {
            frame();
            GameScript* game = GameScript::s_Game.get();
            // After a match its manager stays current until the button has led elsewhere, so the
            // last one played is skipped; otherwise the same match would be counted again. A
            // manager without its conf has not finished starting.
            if (!game || game == mLast || !game->conf) continue;
            if (game->conf->levelType != 0) {
                // Remembered as soon as it is handed out, so the next wait accepts only a
                // different manager, even when the same level is played again.
                mLast = game;
                return game;
            }
            // The loading scene leaves the number of a level it has no scene for.
            mErr << mGame
                 << ": --campaign: " << levelName(mRequest.world, storedInt(Setting::levelNum))
                 << " did not load; the game went back to the main menu" << std::endl;
            return nullptr;
        }
        mErr << mGame << ": --campaign: no level started within " << kMostLoadingFrames << " frames"
             << std::endl;
        return nullptr;
    }

    MatchResult play(GameScript& game) {
        // The manager can be destroyed during a frame, so the loop tests this reference anew on
        // each turn instead of relying on the parameter.
        const Ref<GameScript> playing(game);
        // The limit is compared with the level's own clock, which counts seconds: 2.5 minutes
        // become 150.
        const float longest = mRequest.matchMinutes * 60.0f;
        MatchWatch watch;
        while (playing && !Application::quitRequested()) {
            // Observing before the tests lets the result include the state that ends the match. If
            // the manager vanishes during a frame, the previous reading stands.
            watch.observe(*playing);
            if (matchDecided(*playing) || playing->levelTime >= longest) break;
            frame();
        }
        MatchResult result = watch.result();
        // A winner counts only once the end panel is open. A match cut short therefore reports 0,
        // which makes the plan stop the run rather than replay the level.
        if (!playing || !matchDecided(*playing)) result.winner = 0;
        return result;
    }

    void printSummary() {
        mOut << mRequest.world << ": " << mPlan.levelsWon() << " of " << mRequest.levels
             << (mRequest.levels == 1 ? " level" : " levels") << " won in " << mMatches
             << (mMatches == 1 ? " match, " : " matches, ") << playClock(mSeconds) << " of play"
             << (mPlan.allWon() ? "" : "; stopped") << std::endl;
    }

    std::string_view mGame;
    const CampaignRequest& mRequest;
    double mFrameSeconds;
    std::ostream& mOut;
    std::ostream& mErr;
    CampaignPlan mPlan;
    PlayerBot mBot;
    Ref<GameScript> mLast;  // the manager of the last match played
    // Both totals cover every match played, lost attempts included.
    float mSeconds = 0.0f;
    int mMatches = 0;
};

}  // namespace

int runCampaign(WhichGame variant, const CampaignRequest& request, double frameSeconds,
                std::ostream& out, std::ostream& err) {
    std::string why;
    const std::optional<int> first = firstLevelNumber(variant, request, why);
    // A world that cannot be played ends here, before a setting is stored or a scene loaded.
    if (!first) {
        err << executableName(variant) << ": --campaign: " << why << '\n';
        return kCampaignBadWorld;
    }
    out << executableName(variant) << ": the player bot plays the first " << request.levels
        << (request.levels == 1 ? " level" : " levels") << " of \"" << request.world << "\""
        << std::endl;
    return CampaignRun(variant, request, frameSeconds, out, err).run(*first);
}
