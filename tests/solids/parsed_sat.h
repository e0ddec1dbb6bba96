// A parser that has read a text, with what it wrote to the standard error stream meanwhile.
#pragma once

#include "solids/model/topology.h"
#include "solids/sat/parser.h"

#include <gtest/gtest.h>

#include <sstream>

namespace vexal::test {

struct ParsedSat {
    explicit ParsedSat(const std::string& source) : text(source), parser(&text) {
        testing::internal::CaptureStderr();
        result = parser.parse();
        errors = testing::internal::GetCapturedStderr();
    }

    /// Records, behind a header that fits the version.
    ParsedSat(int version, const std::string& records)
        : ParsedSat(std::to_string(version) + " 0 1 0 " +
                    (version >= 200 ? "3 a b 1 c 1 d 1 1e-06 1e-10 " : "") + records) {}

    template <class Class>
    const Class& record(int number) const {
        if (const auto* entity = dynamic_cast<const Class*>(parser.getEntity(number)))
            return *entity;
        throw std::runtime_error("no such record: " + std::to_string(number));
    }

    const solids::acis_Face& firstFace() const {
        return *parser.bodies().at(0)->lumps.at(0)->shells.at(0)->faces.at(0);
    }

    geometry::ScopedTolerances tolerances{geometry::Tolerances{}};
    std::stringbuf text;
    solids::satParser parser;
    solids::ParseResult result;
    std::string errors;
};

}  // namespace vexal::test
