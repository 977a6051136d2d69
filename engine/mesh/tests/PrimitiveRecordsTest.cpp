/*
 * Exercises the checks that FindCylinderProblem and FindPrimitiveDescProblem make on cylinder
 * records, by comparing the exact text they return. An empty string means the records passed;
 * otherwise the text names the first-hand culprit by index or by description name. The single-part
 * tests start from a valid Support, change its records through raw pointers and ask for the
 * problem again. The last test checks several descriptions together, where the copy count
 * multiplies the vertex total.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/mesh/PrimitiveMeshData/PrimitiveDescCheck.h"
#include "engine/mesh/tests/PrimitiveTestSupport.h"
#include "platform/os/Text.h"

namespace primitive_test {
namespace {

using Tamber::Mesh::FindCylinderProblem;
using Tamber::Mesh::FindPrimitiveDescProblem;

// NaN makes every ordered comparison false, so a plain range test such as x < 0 would let it
// through. Infinity fails in a different way, hence both are tried.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// A support of three cylinders as the game builds them: two legs and a beam
// mitred onto the first leg's top, and a brace attached to the first leg.
struct Support {
    PrimitiveRecords records;
    std::vector<tbCylinderDesc*> cylinders;

    // The first cylinder and the beam both start at (0, 10, 0), so their start joins point at each
    // other. The brace runs from halfway down the first cylinder to halfway along the beam, so
    // each of its ends attaches to a different index.
    Support() {
        cylinders.push_back(records.Cylinder({0, 10, 0}, {0, 0, 0}));
        cylinders.push_back(records.Cylinder({0, 10, 0}, {10, 10, 0}));
        cylinders.push_back(records.Cylinder({0, 5, 0}, {5, 10, 0}));
        cylinders[0]->startJoin = tbCylinderDesc::kMitre;
        cylinders[0]->startJoinIndex = 1;
        cylinders[1]->startJoin = tbCylinderDesc::kMitre;
        cylinders[1]->startJoinIndex = 0;
        cylinders[2]->startJoin = tbCylinderDesc::kAttach;
        cylinders[2]->startJoinIndex = 0;
        cylinders[2]->endJoin = tbCylinderDesc::kAttach;
        cylinders[2]->endJoinIndex = 1;
    }
    // Builds the list afresh on each call, so records added, changed or nulled since the last call
    // are seen. The copy is needed because a vector of pointers does not convert to a vector of
    // pointers to const.
    std::string Problem() const {
        const std::vector<const tbCylinderDesc*> view(cylinders.begin(), cylinders.end());
        return platform::os::ToUtf8(FindCylinderProblem(view));
    }
};

TEST(PrimitiveRecordsTest, ASupportAsTheGameBuildsItPasses) {
    Support support;
    EXPECT_EQ(support.Problem(), "");
    // Mitre and attach joins may link forward, and a kind with no link is free.
    support.cylinders[0]->startJoin = tbCylinderDesc::kAttach;
    support.cylinders[0]->startJoinIndex = 2;
    // Links need not be mutual: cylinder 1 now names cylinder 2, which does not name it at its
    // start or end as a mitre.
    support.cylinders[1]->endJoin = tbCylinderDesc::kMitre;
    support.cylinders[1]->endJoinIndex = 2;
    support.cylinders[0]->endJoin = tbCylinderDesc::kAttach;
    // An index of -1 means no link, and it passes even with a join kind set.
    support.cylinders[0]->endJoinIndex = -1;
    // Both ends of the segment range are allowed values.
    support.cylinders[0]->segments = 3;
    support.cylinders[1]->segments = Tamber::Mesh::kMaxCylinderSegments;
    EXPECT_EQ(support.Problem(), "");
}

// One spoiled support: the label shown on failure, the edit that breaks a valid support, and the
// exact text expected back.
struct BadCase {
    const char* what;
    std::function<void(Support&)> spoil;
    const char* problem;
};

TEST(PrimitiveRecordsTest, EveryBadCylinderRecordIsRefusedNamingTheCylinder) {
    // Each edit breaks one rule, so the message can only come from that rule. Link indices are
    // checked against the range -1 to 2 here, and a cylinder may not name itself.
    const std::vector<BadCase> cases = {
        {"two segments", [](Support& s) { s.cylinders[1]->segments = 2; },
         "cylinder 1 has 2 segments, not 3 to 1024"},
        {"negative segments", [](Support& s) { s.cylinders[0]->segments = -8; },
         "cylinder 0 has -8 segments, not 3 to 1024"},
        {"segments past the cap", [](Support& s) { s.cylinders[2]->segments = 1025; },
         "cylinder 2 has 1025 segments, not 3 to 1024"},
        {"huge segments", [](Support& s) { s.cylinders[2]->segments = 0x40000000; },
         "cylinder 2 has 1073741824 segments, not 3 to 1024"},
        {"start join kind 3", [](Support& s) { s.cylinders[0]->startJoin = 3; },
         "cylinder 0 has start join kind 3"},
        {"end join kind -1", [](Support& s) { s.cylinders[1]->endJoin = -1; },
         "cylinder 1 has end join kind -1"},
        {"link to itself", [](Support& s) { s.cylinders[1]->startJoinIndex = 1; },
         "cylinder 1 has start join index 1 of 3 cylinders"},
        {"link past the part", [](Support& s) { s.cylinders[0]->endJoinIndex = 3; },
         "cylinder 0 has end join index 3 of 3 cylinders"},
        {"link below -1", [](Support& s) { s.cylinders[2]->startJoinIndex = -2; },
         "cylinder 2 has start join index -2 of 3 cylinders"},
        {"unused link out of range", [](Support& s) { s.cylinders[0]->endJoinIndex = 99; },
         "cylinder 0 has end join index 99 of 3 cylinders"},
        {"NaN radius", [](Support& s) { s.cylinders[0]->radius = kNaN; },
         "cylinder 0 has a value that is not a finite number"},
        {"infinite length", [](Support& s) { s.cylinders[1]->length = kInfinity; },
         "cylinder 1 has a value that is not a finite number"},
        {"NaN centre", [](Support& s) { s.cylinders[2]->centre.y = kNaN; },
         "cylinder 2 has a value that is not a finite number"},
        {"infinite direction", [](Support& s) { s.cylinders[2]->direction.z = -kInfinity; },
         "cylinder 2 has a value that is not a finite number"},
        {"NaN start point", [](Support& s) { s.cylinders[1]->startPoint.x = kNaN; },
         "cylinder 1 has a value that is not a finite number"},
        {"infinite end point", [](Support& s) { s.cylinders[0]->endPoint.z = kInfinity; },
         "cylinder 0 has a value that is not a finite number"},
        {"zero direction", [](Support& s) { s.cylinders[1]->direction = {}; }, "cylinder 1 has no direction"},
        {"vanishing direction",
         [](Support& s) {
             // Finite and not exactly zero, yet too short to give a usable direction, so comparing
             // with zero alone would not catch it.
             s.cylinders[1]->direction = {1e-9f, 0.0f, 0.0f};
         },
         "cylinder 1 has no direction"},
        {"too many vertices",
         [](Support& s) {
             // The 32 added cylinders have 1024 segments and two vertices per segment, which makes
             // 32 * 2048 = 65536. The three original cylinders add the last 48, giving 65584.
             for (int i = 0; i < 32; ++i) {
                 tbCylinderDesc* more = s.records.Cylinder({0, 0, 0}, {0, 1, 0}, 0.5f, 1024);
                 s.cylinders.push_back(more);
             }
         },
         "the cylinders make 65584 vertices, more than 16-bit indices reach"},
        {"missing record", [](Support& s) { s.cylinders[1] = nullptr; }, "shape 1 is not a cylinder"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new support for each case keeps one edit from leaking into the next.
        Support support;
        c.spoil(support);
        EXPECT_EQ(support.Problem(), c.problem);
    }
}

TEST(PrimitiveRecordsTest, DescriptionsAreCheckedAsOneGroupOfCopies) {
    PrimitiveRecords records;
    // A plain base record, owned by the test and not by the helper, so it must outlive the
    // description that points to it.
    auto notCylinder = std::make_unique<tbPrimitiveDataDesc>();
    const tbPrimitiveDesc first =
        records.Desc(L"First", {records.Cylinder({0, 0, 0}, {0, 1, 0}, 0.5f, 1000)});
    const tbPrimitiveDesc second =
        records.Desc(L"Second", {records.Cylinder({0, 0, 0}, {0, 1, 0}, 0.5f, 1000)});
    const tbPrimitiveDesc other = records.Desc(L"Other", {notCylinder.get()});
    // The non-cylinder description sits in the middle to show that it neither fails the check nor
    // adds to the vertex total.
    const std::vector<const tbPrimitiveDesc*> group = {&first, &other, &second};
    EXPECT_EQ(FindPrimitiveDescProblem(group, 1), L"");
    // 4000 vertices: sixteen copies reach 64000, seventeen 68000.
    EXPECT_EQ(FindPrimitiveDescProblem(group, 16), L"");
    // The total runs in group order: after "First" it is 2000 * 17 = 34000, which fits, and
    // "Second" raises it to 4000 * 17 = 68000. That is why the message names "Second".
    EXPECT_EQ(
        platform::os::ToUtf8(FindPrimitiveDescProblem(group, 17)),
        "description \"Second\" brings the group to 4000 vertices in 17 copies, more than 16-bit indices "
        "reach");

    tbCylinderDesc* bad = records.Cylinder({0, 0, 0}, {0, 1, 0});
    bad->endJoin = tbCylinderDesc::kMitre;
    // With a single cylinder, index 0 would be itself and 1 is past the end, so only -1 could
    // pass.
    bad->endJoinIndex = 1;
    const tbPrimitiveDesc named = records.Desc(L"Braces", {bad});
    // The expected text says cylinder 0 although "First" comes earlier with a cylinder of its own,
    // because indices count within one description.
    const std::vector<const tbPrimitiveDesc*> withBad = {&first, &named};
    EXPECT_EQ(platform::os::ToUtf8(FindPrimitiveDescProblem(withBad, 1)),
              "description \"Braces\": cylinder 0 has end join index 1 of 1 cylinders");
}

}  // namespace
}  // namespace primitive_test
