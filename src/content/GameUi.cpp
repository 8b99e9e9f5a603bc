#include "content/GameUi.h"

#include "engine/GameObject.h"
#include "engine/UIRoot.h"
#include "game/GameScript.h"

void buildGameUi(GameScript& game, GameScriptDmk*, WhichGame, bool) {
    GameObject& root = GameObject::Create("UI Root (2D)");
    game.uiRoot2d = Ref<UIRoot>(root.AddComponent<UIRoot>());
}
