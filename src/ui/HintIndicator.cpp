/*
 * Blinks by moving the object between its home and a point far below it, driven by one running
 * clock.
 */
#include "ui/HintIndicator.h"

#include "engine/FieldVisitor.h"
#include "engine/Time.h"
#include "engine/Transform.h"

void HintIndicator::Awake() {
    mHome = transform().localPosition();
}

void HintIndicator::OnEnable() {
    place(false);
}

void HintIndicator::Update() {
    timeEnabled += Time::deltaTime();
    if (timeEnabled > kFirstShown && !isShown()) place(true);
    if (timeEnabled > kFirstShown + kShownFor) {
        // Stepping back keeps the remainder: 5.02 becomes 3.02, so the pointer hides for about a
        // second until the clock passes 4 again.
        timeEnabled -= kPeriod;
        place(false);
    }
}

void HintIndicator::place(bool shown) {
    const float drop = shown ? 0.0f : kHiddenDrop;
    transform().setLocalPosition(mHome - Vector3(0.0f, drop, 0.0f));
}

bool HintIndicator::isShown() const {
    return transform().localPosition().y > mHome.y - kHiddenDrop * 0.5f;
}

void HintIndicator::describe(FieldVisitor& fields) const {
    fields.field("timeEnabled", timeEnabled);
    fields.field("shown", isShown());
}
