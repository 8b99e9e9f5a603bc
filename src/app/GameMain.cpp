#include "app/GameMain.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/BotMatch.h"
#include "app/CampaignRun.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptReader.h"
#include "app/StartLevel.h"
#include "app/WindowedRun.h"
#include "content/BattleScenes.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/AudioWavDevice.h"
#include "engine/Debug.h"
#include "engine/Graphics.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "game/GameScript.h"
#include "levels/LevelLoader.h"

namespace {

constexpr int kUsageError = 2;

// A settings folder that lives as long as the run: headless runs start from an empty store.
class TemporaryDirectory {
  public:
    // mkdtemp fills in the six X's in place, so it is given the string's own buffer; on failure
    // mPath stays empty.
    explicit TemporaryDirectory(std::string_view game) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(game) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~TemporaryDirectory() {
        // A destructor must not throw, so a failed removal goes into the error code and is
        // dropped.
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    const std::filesystem::path& path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

// Needs options.script to be set. The whole script is read and checked before the runner exists,
// so a syntax error on its last line stops it from running at all.
int runScript(const Options& options) {
    const std::string& file = *options.script;
    try {
        const auto commands = readScript(readScriptFile(file), file);
        ScenarioRunner runner(file, options.frameSeconds, std::cout, std::cerr);
        return runner.run(commands);
    } catch (const ScriptError& error) {
        std::cerr << error.what() << '\n';
        return ScenarioRunner::kScriptError;
    }
}

int runPlain(std::string_view game, const std::string& scene, const Options& options) {
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    Application::addHook(FramePhase::render, Graphics::render);
    SceneManager::loadSceneNow(scene);
    // Without --frames one frame still runs, so the scene is not just loaded but stepped.
    const int frames = options.frames.value_or(1);
    for (int i = 0; i < frames; ++i)
        Application::runFrame(options.frameSeconds);
    std::cout << game << ' ' << Application::version() << ": headless, scene \""
              << SceneManager::activeSceneName() << "\" loaded and " << frames
              << (frames == 1 ? " frame" : " frames") << " run\n";
    return 0;
}

// The designer's way out of a hand-laid scene: its levels as level-file blocks.
int runSaveLevels(WhichGame variant, const Options& options) {
    const std::string game(executableName(variant));
    const std::string scene = options.scene.value_or(designSceneName(variant));
    if (!SceneManager::hasScene(scene)) {
        std::cerr << game << ": --scene: there is no scene named \"" << scene << "\"\n";
        return kUsageError;
    }
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    SceneManager::loadSceneNow(scene);
    LevelLoader* loader = LevelLoader::s_levelLoader.get();
    if (!loader) {
        std::cerr << game << ": --save-levels: scene \"" << scene << "\" has no level loader\n";
        return 1;
    }
    loader->fileName = *options.saveLevels;
    if (!loader->saveLevelFile()) return 1;
    std::cout << game << ": the levels of scene \"" << scene << "\" written to " << loader->fileName
              << "\n";
    return 0;
}

// Long enough for any real match; a longer one is reported as undecided.
constexpr float kLongestMatch = 3600.0f;

int runBotMatch(std::string_view game, const std::string& scene, const Options& options) {
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    Application::addHook(FramePhase::render, Graphics::render);
    printSummary(std::cout, game, playBotMatch(scene, kLongestMatch, options.frameSeconds));
    return 0;
}

int runCampaignHeadless(WhichGame variant, const Options& options) {
    Graphics::setRenderer(std::make_unique<NullRenderer>());
    Application::addHook(FramePhase::render, Graphics::render);
    return runCampaign(variant, *options.campaign, options.frameSeconds, std::cout, std::cerr);
}

// The scene asked for, else the level's own (Saltreign has a scene per campaign level, Dunmarch
// builds every level into its battle scene), else the splash in a window and the empty scene
// without one.
std::string startScene(WhichGame variant, const Options& options) {
    if (options.scene) return *options.scene;
    if (options.level && variant == WhichGame::Saltreign)
        return options.level->prefix + std::to_string(options.level->number);
    if (options.level) return battleSceneName(variant);
    return options.headless ? kStartScene : kSplashScene;
}

// A run without a script: in a window when there can be one, else (or when it cannot be
// opened) headless: a bot match on the battle, unless a scene or a frame count is asked for.
int runInteractive(WhichGame variant, const Options& options) {
    const std::string game(executableName(variant));
    const bool wantsWindow = !options.headless;
    if (options.level && variant == WhichGame::Zephra) {
        std::cerr << game << ": --level: Zephra has no campaign levels\n";
        return kUsageError;
    }
    const std::string scene = startScene(variant, options);
    if (!SceneManager::hasScene(scene)) {
        std::cerr << game << ": --" << (options.scene ? "scene" : "level")
                  << ": there is no scene named \"" << scene << "\"\n";
        return kUsageError;
    }
    chooseStartLevel(variant, options.level);
    if (wantsWindow) {
        if (const auto status = runWindowed(game, options, scene)) return *status;
    }
    if (!options.scene && !options.frames && !options.screenshot)
        return runBotMatch(game, options.level ? scene : battleSceneName(variant), options);
    const int status = runPlain(game, scene, options);
    if (!options.screenshot) return status;
    std::cerr << game << ": --screenshot " << *options.screenshot
              << " not written: nothing is drawn without a window\n";
    return 1;
}

// Headless runs keep a record of what would play; --audio-out writes the real mix as well, a
// frame's worth of sound after every frame, so a headless file lasts as long as the run simulated.
bool installAudioOutput(const Options& options) {
    if (!options.audioOut) return Audio::installDevice(std::make_unique<NullAudioDevice>());
    if (!Audio::installDevice(std::make_unique<WavAudioDevice>(*options.audioOut))) return false;
    Application::addHook(FramePhase::render, [] {
        if (auto* file = dynamic_cast<WavAudioDevice*>(Audio::device()))
            file->play(Time::unscaledDeltaTime());
    });
    return true;
}

int run(WhichGame variant, const Options& options) {
    const std::string game(executableName(variant));
    Debug::setVerbose(options.verbose);
    Application::setHeadless(true);
    if (!installAudioOutput(options)) {
        std::cerr << game << ": --audio-out: cannot write the sound file " << *options.audioOut
                  << '\n';
        return 1;
    }
    Screen::setSize(options.screenWidth, options.screenHeight);
    Random::setSeed(options.seed);

    std::optional<TemporaryDirectory> scratch;
    std::filesystem::path dataDir;
    if (options.dataDir) {
        dataDir = *options.dataDir;
    } else if (options.headless) {
        scratch.emplace(game);
        dataDir = scratch->path();
    } else {
        dataDir = defaultDataDirectory(game);
    }
    PlayerPrefs::open(dataDir);
    registerContent(variant);

    const int status = options.script       ? runScript(options)
                       : options.saveLevels ? runSaveLevels(variant, options)
                       : options.campaign   ? runCampaignHeadless(variant, options)
                                            : runInteractive(variant, options);
    // Objects left by the run go now, while everything they may reach in OnDestroy still stands.
    World::destroyAll();
    Audio::closeDevice();
    PlayerPrefs::close();
    return status;
}

}  // namespace

int runGame(WhichGame variant, int argc, char** argv) {
    GameScript::whichGame = variant;
    const std::string game(executableName(variant));
    Options options;
    try {
        options = parseOptions(argc, argv);
    } catch (const OptionError& error) {
        std::cerr << game << ": " << error.what() << '\n' << usage(game);
        return kUsageError;
    }
    // Help comes after parsing, so `--help --bogus` still ends as a usage error; with both flags
    // set, help wins over version.
    if (options.help) {
        std::cout << usage(game);
        return 0;
    }
    if (options.version) {
        std::cout << game << ' ' << Application::version() << '\n';
        return 0;
    }
    return run(variant, options);
}
