/*
 * Collects the child magnets once into weak entries, then writes one strength into those that
 * still resolve.
 */
#include "core/field/magnet_force_setter.h"

#include "core/field/magnet.h"
#include "engine/scene/gameobject.h"

void MagnetForceSetter::onCreate() {
    // Cleared first so that a repeated creation step lists no magnet twice.
    m_magnets.clear();
    for (Magnet* m : gameObject()->getComponentsInChildren<Magnet>(true)) m_magnets.emplace_back(m);
}

void MagnetForceSetter::onUpdate() {
    for (const eng::Ref<Magnet>& m : m_magnets)
        if (Magnet* magnet = m.get()) magnet->MagnetForce = MagnetForce;
}
