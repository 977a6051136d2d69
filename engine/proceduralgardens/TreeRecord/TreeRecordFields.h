#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <variant>

#include "engine/proceduralgardens/TreeRecord/TreeRecord.h"

namespace Tamber::ProceduralGardens {

// One named field of a record: where it sits in the record's image and which
// member holds it. Shared by the binary reader and writer and by the text
// descriptions of the data set, which name fields the same way.
template <class Record>
struct tbRecordField {
    using Member = std::variant<std::int32_t Record::*, float Record::*, std::array<float, 3> Record::*>;
    std::string_view name;
    std::size_t offset;
    Member member;
};

// The fields the vegetation reads, in offset order.
std::span<const tbRecordField<tbBranchRecord>> BranchRecordFields();
std::span<const tbRecordField<tbLeafRecord>> LeafRecordFields();

// The words of a branch record that announce the records following it.
inline constexpr std::size_t kHasChildOffset = 152;
inline constexpr std::size_t kHasNextOffset = 156;
inline constexpr std::size_t kHasLeavesOffset = 160;
// The text field every record begins with: 50 UTF-16 code units.
inline constexpr std::size_t kRecordNameUnits = 50;

}  // namespace Tamber::ProceduralGardens
