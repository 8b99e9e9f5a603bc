#include "app/GameMain.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/ScriptReader.h"
#include "content/Content.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/PlayerPrefs.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "game/GameScript.h"

namespace {

constexpr int kUsageError = 2;

// A settings folder that lives as long as the run: headless runs start from an empty store.
class TemporaryDirectory {
  public:
    explicit TemporaryDirectory(std::string_view game) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(game) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) mPath = pattern;
    }
    ~TemporaryDirectory() {
        std::error_code ignored;
        if (!mPath.empty()) std::filesystem::remove_all(mPath, ignored);
    }
    const std::filesystem::path& path() const { return mPath; }

  private:
    std::filesystem::path mPath;
};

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

int runPlain(std::string_view game) {
    SceneManager::loadSceneNow(kStartScene);
    Application::runFrame(1.0 / 60.0);
    std::cout << game << ' ' << Application::version() << ": headless, scene \""
              << SceneManager::activeSceneName() << "\" loaded and one frame run\n";
    return 0;
}

int run(WhichGame variant, const Options& options) {
    const std::string game(executableName(variant));
    Application::setHeadless(true);
    Audio::installDevice(std::make_unique<NullAudioDevice>());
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

    const int status = options.script ? runScript(options) : runPlain(game);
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
