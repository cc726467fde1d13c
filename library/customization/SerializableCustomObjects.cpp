/*
 * Reads a whole catalog from JSON text, then picks each object's default, which needs that
 * object's choices loaded first.
 */
#include "library/customization/SerializableCustomObjects.h"

#include "library/persistence/JsonSerializer.h"

namespace Orvalis::Customization {

void SerializableCustomObjects::CreateFromString(std::string_view json) {
    Serialization::JsonSerializer::FromJsonText(json, *this);
    for (CustomObject& customObject : CustomObjects) {
        customObject.AssignDefaultCollection();
    }
}

} // namespace Orvalis::Customization
