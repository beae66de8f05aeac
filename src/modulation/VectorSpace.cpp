#include "VectorSpace.h"

#include "modulation/Transform.h"

namespace cvl
{
// The type is chosen once for all slots: the plain maps go as whole-array loops with the same arithmetic
// as Transform::perform, the others point by point.
void VectorSpace::applyTransform (const Transform& transform, VectorSpace& out) const noexcept
{
    const auto type =
        transform.enabled ? static_cast<Transform::Type> (transform.type) : Transform::Type::None;
    switch (type)
    {
        case Transform::Type::None:
            if (&out != this)
            {
                out.x = x;
                out.y = y;
            }
            return;
        case Transform::Type::Translate:
            for (std::size_t i = 0; i < maxVoices; ++i)
            {
                out.x[i] = x[i] + transform.x;
                out.y[i] = y[i] + transform.y;
            }
            return;
        case Transform::Type::Scale:
            for (std::size_t i = 0; i < maxVoices; ++i)
            {
                out.x[i] = x[i] * transform.x;
                out.y[i] = y[i] * transform.y;
            }
            return;
        case Transform::Type::Rotate:
        case Transform::Type::Modulo:
        case Transform::Type::Cosine:
        case Transform::Type::Swirl:
        case Transform::Type::Warp:
        default:
            for (std::size_t i = 0; i < maxVoices; ++i)
            {
                const auto image = transform.perform ({ x[i], y[i] });
                out.x[i] = image.x;
                out.y[i] = image.y;
            }
    }
}
} // namespace cvl
