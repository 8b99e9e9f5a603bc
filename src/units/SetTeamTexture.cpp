/*
 * Puts a team's texture on one material slot of the object's renderer. Both the setTeamMsg message
 * and the frame step go through apply(), which checks the team, its texture, the renderer and the
 * slot in that order and changes nothing unless all of them pass. It reports through its string,
 * and setTeamMsg logs any reason it gets back.
 */
#include "units/SetTeamTexture.h"

#include <cstddef>

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Messages.h"

const MessageTable& SetTeamTexture::messageTable() {
    static const MessageTable table =
        MessageTable(&Component::messageTable()).on<&SetTeamTexture::setTeamMsg>("setTeamMsg");
    return table;
}

void SetTeamTexture::setTeamMsg(int team) {
    const std::string error = apply(team);
    if (!error.empty()) Debug::Log("Can not set team texture - " + error);
}

// Applying it again each frame lets a forced team win over a setTeamMsg broadcast that arrives in
// between.
void SetTeamTexture::Update() {
    if (setTo >= 0) setTeamMsg(setTo);
}

std::string SetTeamTexture::apply(int team) {
    // Teams count from 1. Without the first test, team 0 would pass the size check and index entry
    // -1.
    if (team < 1 || static_cast<std::size_t>(team) > teamTextures.size())
        return "no texture for team " + std::to_string(team) + " on " + gameObject().name();
    const TexturePtr& texture = teamTextures[static_cast<std::size_t>(team - 1)];
    if (!texture)
        return "the texture of team " + std::to_string(team) + " is missing on " +
               gameObject().name();
    auto* renderer = gameObject().GetComponent<MeshRenderer>();
    if (!renderer) return "no MeshRenderer on " + gameObject().name();
    if (materialIndex < 0 ||
        static_cast<std::size_t>(materialIndex) >= renderer->sharedMaterials().size() ||
        !renderer->sharedMaterials()[static_cast<std::size_t>(materialIndex)])
        return "no material " + std::to_string(materialIndex) + " on " + gameObject().name();
    renderer->material(static_cast<std::size_t>(materialIndex))->mainTexture = texture;
    return {};
}

void SetTeamTexture::describe(FieldVisitor& fields) const {
    fields.field("setTo", setTo);
    fields.field("materialIndex", materialIndex);
    std::vector<std::string> names;
    // An unset texture still adds a name, so each position keeps matching team - 1.
    for (const TexturePtr& texture : teamTextures)
        names.push_back(texture ? texture->name() : "");
    // The span points into the local vector, so the visitor has to read it before this method
    // returns.
    fields.field("teamTextures", std::span<const std::string>(names));
}
