// One of several bodies, held by value. The large ones live on the heap, so that the many small
// entities of a drawing do not pay for the few large ones; nothing outside this file can tell.
#pragma once

#include <concepts>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace vexal {

/// Several lambdas as one visitor.
template <typename... Cases>
struct Overloaded : Cases... {
    using Cases::operator()...;
};

template <typename... Cases>
Overloaded(Cases...) -> Overloaded<Cases...>;

template <typename... Bodies>
class BodyVariant {
public:
    using Variant = BodyVariant;

    BodyVariant() = default;

    template <typename Body>
    requires(std::same_as<Body, Bodies> || ...) BodyVariant(Body body)
        : held_(std::in_place_type<Stored<Body>>, std::move(body)) {}

    /// Null unless the body is of exactly this type.
    template <typename Body>
    Body* as() {
        auto* held = std::get_if<Stored<Body>>(&held_);
        return held ? &unbox(*held) : nullptr;
    }

    template <typename Body>
    const Body* as() const {
        const auto* held = std::get_if<Stored<Body>>(&held_);
        return held ? &unbox(*held) : nullptr;
    }

    template <typename Body>
    bool is() const {
        return std::holds_alternative<Stored<Body>>(held_);
    }

    template <typename Body>
    Body& emplace() {
        return unbox(held_.template emplace<Stored<Body>>(Body{}));
    }

    template <typename Visitor>
    decltype(auto) visit(Visitor&& visitor) {
        return std::visit([&](auto& held) -> decltype(auto) { return visitor(unbox(held)); },
                          held_);
    }

    template <typename Visitor>
    decltype(auto) visit(Visitor&& visitor) const {
        return std::visit([&](const auto& held) -> decltype(auto) { return visitor(unbox(held)); },
                          held_);
    }

private:
    static constexpr std::size_t INLINE_SIZE = 88;

    template <typename Body>
    struct Box {
        explicit Box(Body&& body) : pointer(std::make_unique<Body>(std::move(body))) {}
        Box(const Box& other) : pointer(std::make_unique<Body>(*other.pointer)) {}
        Box(Box&&) noexcept = default;
        Box& operator=(const Box& other) { return *this = Box(other); }
        Box& operator=(Box&&) noexcept = default;

        std::unique_ptr<Body> pointer;
    };

    template <typename Body>
    using Stored = std::conditional_t<(sizeof(Body) > INLINE_SIZE), Box<Body>, Body>;

    // clang-format off
    template <typename Body> static Body& unbox(Body& body) { return body; }
    template <typename Body> static Body& unbox(Box<Body>& box) { return *box.pointer; }
    template <typename Body> static const Body& unbox(const Box<Body>& box) { return *box.pointer; }
    // clang-format on

    std::variant<Stored<Bodies>...> held_;
};

/// An entity or an object: the header that all of them have, and the body of its kind.
template <typename Header, typename AnyBody>
struct HeaderAndBody {
    Header header;
    AnyBody body;

    template <typename Body>
    Body* as() {
        return body.template as<Body>();
    }

    template <typename Body>
    const Body* as() const {
        return body.template as<Body>();
    }

    template <typename Body>
    bool is() const {
        return body.template is<Body>();
    }
};

}  // namespace vexal
