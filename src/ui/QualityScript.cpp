// Placeholder until the quality settings land.
#include "ui/QualityScript.h"

const MessageTable& QualityScript::messageTable() {
    static const MessageTable table = MessageTable(&Component::messageTable());
    return table;
}

void QualityScript::Start() {}

void QualityScript::updateQualitySettings() {}
