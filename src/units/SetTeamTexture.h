// Puts the owner's team texture on the renderer of its own object: on the setTeamMsg broadcast,
// and every frame while `setTo` forces a side.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Material.h"

class SetTeamTexture : public Component {
  public:
    std::vector<TexturePtr> teamTextures;  // entry team - 1: the texture of team 1, 2, ...
    int setTo = -1;                        // when 0 or more, the team whose texture is forced
    int materialIndex = 0;                 // the renderer material that carries the team texture

    static const MessageTable& messageTable();
    const MessageTable& messages() const override { return messageTable(); }
    // Logs "Can not set team texture - " and the reason, leaving the texture, when `team` has no
    // texture or the object has no renderer material to put it on.
    void setTeamMsg(int team);
    void Update() override;

    void describe(FieldVisitor& fields) const override;

  private:
    // Empty on success, else why the texture could not be set.
    std::string apply(int team);
};
