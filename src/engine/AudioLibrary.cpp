/*
 * Keeps one program-wide table of shared clips, filled by add and read by name.
 */
#include "engine/AudioLibrary.h"

#include "engine/Debug.h"

// The std::less<> comparator lets find take a string_view without building a string; the map's
// order makes names() sorted.
std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>& AudioLibrary::clips() {
    static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> table;
    return table;
}

void AudioLibrary::add(std::shared_ptr<const AudioClip> clip) {
    if (!clip) {
        Debug::LogError("AudioLibrary::add: the clip is null");
        return;
    }
    const std::string name = clip->name();
    // Replacing a clip does not cut off a voice playing the old one, since the voice shares
    // ownership of it.
    clips()[name] = std::move(clip);
}

std::shared_ptr<const AudioClip> AudioLibrary::get(std::string_view name) {
    const auto found = clips().find(name);
    if (found != clips().end()) return found->second;
    Debug::LogError("AudioLibrary: no clip named \"" + std::string(name) + "\"");
    return nullptr;
}

bool AudioLibrary::contains(std::string_view name) {
    return clips().find(name) != clips().end();
}

std::vector<std::string> AudioLibrary::names() {
    std::vector<std::string> list;
    for (const auto& entry : clips())
        list.push_back(entry.first);
    return list;
}

void AudioLibrary::clear() {
    clips().clear();
}
