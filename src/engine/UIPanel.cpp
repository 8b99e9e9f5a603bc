/*
 * Multiplies panel alphas up the parent chain: a 0.5 panel inside a 0.5 panel gives 0.25.
 */
#include "engine/UIPanel.h"

#include "engine/GameObject.h"

float UIPanel::alphaAt(const Transform& transform) {
    float alpha = 1.0f;
    for (const Transform* t = &transform; t; t = t->parent()) {
        if (const UIPanel* panel = t->gameObject().GetComponent<UIPanel>()) alpha *= panel->alpha;
    }
    return alpha;
}
