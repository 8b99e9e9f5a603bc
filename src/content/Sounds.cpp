/*
 * Looks up synthesizer recipes by name and renders them into audio clips, either one on request or
 * the whole set into the shared AudioLibrary. Both the search and the full list take the effect
 * recipes first and the music recipes second, and make is the one place where a recipe becomes a
 * clip.
 */
#include "content/Sounds.h"

#include <string>

#include "content/SoundSynth.h"
#include "engine/AudioLibrary.h"
#include "engine/Debug.h"

namespace {

std::vector<synth::Recipe> allRecipes() {
    std::vector<synth::Recipe> recipes;
    for (const auto& list : {synth::effectRecipes(), synth::musicRecipes()})
        recipes.insert(recipes.end(), list.begin(), list.end());
    return recipes;
}

const synth::Recipe* findRecipe(std::string_view name) {
    for (const auto& list : {synth::effectRecipes(), synth::musicRecipes()}) {
        for (const synth::Recipe& recipe : list) {
            if (recipe.name == name) return &recipe;
        }
    }
    return nullptr;
}

std::shared_ptr<const AudioClip> make(const synth::Recipe& recipe) {
    return AudioClip::create(std::string(recipe.name), synth::kRate, recipe.channels,
                             recipe.make());
}

}  // namespace

std::vector<std::string_view> soundNames() {
    std::vector<std::string_view> names;
    for (const synth::Recipe& recipe : allRecipes())
        names.push_back(recipe.name);
    return names;
}

std::shared_ptr<const AudioClip> synthesizeSound(std::string_view name) {
    const synth::Recipe* recipe = findRecipe(name);
    if (recipe) return make(*recipe);
    Debug::LogError("synthesizeSound: there is no sound called \"" + std::string(name) + "\"");
    return nullptr;
}

void registerSounds() {
    for (const synth::Recipe& recipe : allRecipes()) {
        // The check comes before make, so a sound the library already holds costs no synthesis and
        // keeps its present clip.
        if (!AudioLibrary::contains(recipe.name)) AudioLibrary::add(make(recipe));
    }
}
