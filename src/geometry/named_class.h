// The run-time type test of curves and surfaces: each class answers its name, and code that needs
// the concrete class asks by that name.
#pragma once

#include <iosfwd>
#include <string_view>

namespace vexal::geometry {

class NamedClass {
public:
    virtual ~NamedClass() = default;

    virtual std::ostream& print(std::ostream& out) const = 0;
    virtual std::string_view className() const = 0;

    template <class Class>
    bool is() const {
        return className() == Class::CLASS_NAME;
    }

    /// Null for an object of another class. Ask only for a class that has a name of its own.
    template <class Class>
    const Class* as() const {
        return is<Class>() ? static_cast<const Class*>(this) : nullptr;
    }

protected:
    NamedClass() = default;
    NamedClass(const NamedClass&) = default;
    NamedClass& operator=(const NamedClass&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const NamedClass& object) {
    return object.print(out);
}

}  // namespace vexal::geometry
