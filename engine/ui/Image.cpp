/*
 * Describes an image's fields, the shared graphic ones first.
 */
#include "engine/ui/Image.h"

namespace Engine {

void Image::DescribeFields(FieldVisitor& fields) {
    DescribeGraphicFields(fields);
    fields.Field("sprite", sprite);
    fields.Field("preserveAspect", preserveAspect);
}

} // namespace Engine
