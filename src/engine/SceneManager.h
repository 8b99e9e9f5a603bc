// Scenes are builders registered by name. Loading one builds all its objects first and then
// wakes them, so every object of a new scene gets Awake before any gets Start.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class SceneManager {
  public:
    using Builder = std::function<void()>;

    // A second builder of the same name replaces the first.
    static void registerScene(std::string name, Builder builder);
    static bool hasScene(std::string_view name);
    static std::vector<std::string> sceneNames();  // sorted

    // Replace everything with the scene at the end of this frame.
    static void LoadScene(std::string_view name);
    // Add the scene on top of what is loaded, at the end of this frame.
    static void LoadSceneAdditive(std::string_view name);
    // Whether a load asked for this frame is still to be carried out.
    static bool loadPending();
    // Load right now, between frames (the harness); false with an error when it is unknown.
    static bool loadSceneNow(std::string_view name, bool additive = false);
    // The name of the last scene loaded without LoadSceneAdditive; empty before the first.
    static const std::string& activeSceneName();

    // Application loop only: carries out the loads asked for during the frame, in order.
    static void processPendingLoads();
    // Forget the registered scenes and pending loads (tests).
    static void reset();
};
