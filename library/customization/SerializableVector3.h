#pragma once

#include "engine/math/Vector3.h"
#include "library/persistence/SavedField.h"

#include <tuple>

namespace Orvalis::Customization {

// A scale as saved in catalogs: an object with "x", "y" and "z". Kept in doubles so that a
// catalog written out shows 0.85 rather than the nearest float's long expansion.
struct SerializableVector3 {
    double x = 1.0;
    double y = 1.0;
    double z = 1.0;

    SerializableVector3() = default;
    SerializableVector3(double x, double y, double z) : x(x), y(y), z(z) {}

    Engine::Vector3 ToVector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr auto SavedFields() {
        using Self = SerializableVector3;
        using Serialization::Field;
        return std::tuple{Field("x", &Self::x), Field("y", &Self::y), Field("z", &Self::z)};
    }
};

} // namespace Orvalis::Customization
