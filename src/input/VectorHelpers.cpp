// Placeholder until the vector helpers land.
#include "game/GameScript.h"

bool GameScript::quatIsValid(Quaternion) {
    return true;
}
float GameScript::angleBetweenSigned(Vector3, Vector3) {
    return 0.0f;
}
float GameScript::AngleDir(Vector3, Vector3, Vector3) {
    return 0.0f;
}
