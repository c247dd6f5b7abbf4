/*
 * Answers questions about a decoded archive without changing it: a value as a number or object, an
 * object's place in its class chain, a class's version and the archive's single root object. A
 * request that does not fit the data gives an empty optional, null or false.
 */
#include "store/typedstream/TypedStream.h"

namespace ledgora::typedstream {

// Reals are cut toward zero: 2.9 gives 2 and -2.9 gives -2.
std::optional<std::int64_t> Value::integer() const {
    if (const auto* value = std::get_if<std::int64_t>(&data)) {
        return *value;
    }
    if (const auto* value = std::get_if<double>(&data)) {
        // Outside this range (and for NaN) the conversion would be undefined.
        if (*value > -9223372036854775808.0 && *value < 9223372036854775808.0) {
            return static_cast<std::int64_t>(*value);
        }
    }
    return std::nullopt;
}

std::optional<double> Value::real() const {
    if (const auto* value = std::get_if<double>(&data)) {
        return *value;
    }
    if (const auto* value = std::get_if<std::int64_t>(&data)) {
        return static_cast<double>(*value);
    }
    return std::nullopt;
}

// The pointer is borrowed: the value's shared pointer keeps the object alive.
const Object* Value::object() const {
    const auto* pointer = std::get_if<ObjectPtr>(&data);
    return pointer ? pointer->get() : nullptr;
}

// Starts at the object's own class, so an object is a kind of its own class too.
bool Object::isKindOf(std::string_view name) const {
    for (const ClassInfo* c = cls; c; c = c->superclass) {
        if (c->name == name) {
            return true;
        }
    }
    return false;
}

std::optional<std::int32_t> Archive::versionForClassName(std::string_view name) const {
    const auto found = versions.find(name);
    if (found == versions.end()) {
        return std::nullopt;
    }
    return found->second;
}

const Object* Archive::rootObject() const {
    const Object* root = nullptr;
    for (const Value& value : roots) {
        if (const Object* object = value.object()) {
            // A second object among the roots makes the answer ambiguous, so it counts as no root.
            // Roots that are not objects are passed over.
            if (root) {
                return nullptr;
            }
            root = object;
        }
    }
    return root;
}

}  // namespace ledgora::typedstream
