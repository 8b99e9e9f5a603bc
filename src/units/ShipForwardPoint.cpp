// The sensor's memory of the volume it is in.
#include "units/ShipForwardPoint.h"

#include "engine/Collider.h"

void ShipForwardPoint::OnTriggerEnter(Collider& other) {
    currentTrigger = Ref<Collider>(other);
}

void ShipForwardPoint::OnTriggerExit(Collider& other) {
    if (currentTrigger.get() == &other) currentTrigger = nullptr;
}
